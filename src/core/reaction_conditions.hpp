#pragma once
// The reaction conditions every melting-temperature computation reads.
#include "core/tables.hpp"

namespace amplora::core {

struct ReactionConditions {
    double kclConcentration = kDefaultKClConcentration;        // monovalent salt, mol/L
    double mgcl2Concentration = kDefaultMgCl2Concentration;    // Mg2+, mol/L
    double primerConcentration = kDefaultPrimerConcentration;  // oligo, mol/L (200 nM is 2e-6)
    int nearestNeighbourModel = 0;                             // Tm model 0..8
};

}  // namespace amplora::core
