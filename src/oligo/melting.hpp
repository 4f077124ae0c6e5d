#pragma once
// Melting temperature of an oligo under nine models, and the annealing temperature of a pair.
#include <string_view>

#include "core/reaction_conditions.hpp"

namespace amplora::oligo {

enum TmModel {
    kAllawi = 0,      // nearest neighbour, Allawi & SantaLucia 1997
    kUnified = 1,     // mean of the Allawi and Breslauer values
    kBreslauer = 2,   // Breslauer et al. 1986
    kSugimoto = 3,    // Sugimoto et al. 1996
    kSantaLucia = 4,  // SantaLucia et al. 1996
    kEmpirical = 5,   // 77.1 + 11.7 log[K+] + 0.41 %GC - 528 / length
    kBasic = 6,       // 2 (A + T) + 4 (G + C)
    kAverage = 7,     // mean of the Allawi value and the empirical formula
    kModern = 8,      // SantaLucia 1998 unified parameters, Owczarzy 2008 salt correction
};

// The conditions of the quality score and of the candidate checks, whatever the options say.
inline constexpr core::ReactionConditions kFixedConditions{0.05, 0.0015, 2e-6, 0};

// Tm in deg C of a lower-case oligo; concentrations in mol/L. An oligo with more than three
// letters other than a c g t is computed by the empirical formula. An empty oligo gives 0.
float MeltingTemperature(int model, std::string_view sequence, double oligoConcentration, double monovalent,
                         double magnesium);
float MeltingTemperature(int model, std::string_view sequence, const core::ReactionConditions& conditions);
// Under the conditions' own model.
float MeltingTemperature(std::string_view sequence, const core::ReactionConditions& conditions);
// Tm of the ten 3'-terminal letters (the whole oligo when it is shorter).
float Tm10(std::string_view sequence, const core::ReactionConditions& conditions);

// Optimal annealing temperature, deg C, of a product of `length` bp.
double AnnealingTemperature(double tm1, double tm2, double length);

}  // namespace amplora::oligo
