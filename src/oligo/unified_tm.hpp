#pragma once
// The melting temperature most tools show by default today: SantaLucia's 1998 unified
// nearest-neighbour parameters with Owczarzy's 2008 correction for monovalent ions, Mg2+ and
// dNTP (which binds Mg2+).
#include <string_view>

namespace amplora::oligo {

struct SaltConditions {
    double monovalent = 0.05;   // K+ and Na+, mol/L
    double magnesium = 0.0015;  // Mg2+, mol/L
    double dntp = 0.0006;       // dNTP, mol/L
    double oligo = 50e-9;       // each strand, mol/L
};

struct TmRange {
    double low = 0;
    double high = 0;
    bool complete = true;  // false when a degenerate oligo stands for too many forms to list
};

// Tm in deg C of a lower-case oligo of a c g t (u counts as t); 0 for fewer than two letters
// or for an oligo holding other letters.
double UnifiedMeltingTemperature(std::string_view oligo, const SaltConditions& salt = {});

// Over the concrete forms of a degenerate oligo (IUPAC letters; x as n), as long as it stands for at
// most `limit` forms; beyond that the range of the forms with the fewest and the most G+C.
TmRange UnifiedMeltingTemperatureRange(std::string_view oligo, const SaltConditions& salt = {},
                                       int limit = 256);

}  // namespace amplora::oligo
