// The quality page of a series: the section figures, both uncertainties with their components,
// and the field checks' findings, on the grid of the printed text reports.
#pragma once

#include <string>
#include <vector>

#include "rokvan/kvalitet/kvalitet.h"
#include "rokvan/report/tekstrapport.h"
#include "rokvan/serie.h"

namespace rokvan {

// The page (or pages, when the findings run past one) for a computed series b and its quality k.
// Lines longer than the page is wide are broken between words.
std::vector<Rapportlinje> kvalitetsRapport(const Beregning& b, const Kvalitet& k,
                                           const char* dataserienr, const Rapportoppsett& oppsett);

// Why a method gives no uncertainty for a series it assessed (ive: IVE, else ISO 748), in the
// page's words: "ingen: ...".
std::string usikkerhetMangler(const Beregning& b, const Kvalitet& k, bool ive);

}  // namespace rokvan
