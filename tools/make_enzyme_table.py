#!/usr/bin/python3
"""Writes src/core/enzyme_table.cpp, the built-in table of 374 restriction and homing enzymes.

Usage (from the repository root, with Debian's python3-biopython installed):
    /usr/bin/python3 tools/make_enzyme_table.py > src/core/enzyme_table.cpp

Sites and cuts come from REBASE as Biopython ships it (Bio/Restriction/Restriction_Dictionary.py:
site, fst5, fst3, scd5, scd3, ovhg). Names REBASE lacks take their data from EXTRA below (the
suppliers' catalogues); ten rows keep the values the program has always printed (TELLING).

Rules that turn REBASE data into a table row:
  * site: REBASE site, lower case.
  * top cut: fst5, letters of the site's strand from the first letter of the site to the cut
    (negative when the cut lies before the site). bottom cut: size + fst3, the same count for the
    cut of the complementary strand, measured along the site's strand. A second pair (scd5,
    size + scd3) for enzymes that cut on both sides of their site.
  * cut code: end type * 100 + top cut, where the end type is 4 for nicking enzymes, 1 for a 5'
    overhang (ovhg < 0), 2 for a 3' overhang (ovhg > 0), 3 for blunt ends (ovhg = 0); enzymes that
    cut on both sides outside the site get -(500 + distance of the upstream cut).
  * recognition length: the letters of the site, not counting runs of two or more n (the spacer
    of an interrupted site: gcannnnnntgc counts 6, a single n as in ccngg counts).
  * nicking enzymes cut one strand only; both cuts hold the nick, so that an occurrence on the
    other strand reports where that strand is nicked.
"""
import re
import sys

sys.path.insert(0, "/usr/lib/python3/dist-packages")
from Bio.Restriction.Restriction_Dictionary import rest_dict  # noqa: E402

NAMES = """AarI AasI AatII AccI Acc65I AciI AclI AcuI AdeI AjiI AjiI AfeI AflII AflIII AgeI AhdI AleI
AluI AlfI AloI AlwI Alw21I Alw26I Alw44I AlwNI ApaI ApaLI ApeKI ApoI AscI AseI AsiSI AvaI AvaII AvrII
BaeI BamHI BanI BanII BauI BbsI BbvI BbvCI BccI BceAI BcgI BciVI BclI BcnI BcuI BdaI BfaI BfiI BfmI
BfrBI BfuAI BfuI BfuCI BglI BglII BlpI Bme1390I Bme1580I BmgBI BmrI BmtI BoxI BpmI BpiI BplI Bpu10I
Bpu1102I BpuEI BsaI BsaAI BsaBI BsaHI BsaJI BsaWI BsaXI BseDI BseGI BseYI BseJI BseLI BseMI BseMII
BseNI BseSI BseXI Bsh1236I Bsh1285I BshNI BshTI BsgI BsiEI BsiHKAI BsiWI BslI BsmI BsmAI BsmBI BsmFI
BsoBI Bsp68I Bsp119I Bsp120I Bsp1286I Bsp143I Bsp143II Bsp1407I BspLI BspCNI BspDI BspEI BspHI BspMI
BspPI BspTI BsrI BsrBI BsrDI BsrFI BsrGI BssHII BssKI BssSI Bst1107I BstAPI BstBI BstEII BstF5I BstNI
BsXI BstYI BstZ17I Bsu36I Bsu15I BsuRI BtgI BtgZI BtsI BveI CaiI Cac8I ClaI CspCI CfrI Cfr9I Cfr10I
Cfr13I Cfr42I CpoI CseI CspI CviAII DdeI DpnI DpnII DraI DraIII DrdI EaeI EagI Eam1104I Eam1105I EarI
EciI Ecl136II Eco24I Eco31I Eco32I Eco47I Eco47III Eco52I Eco57I Eco57MI Rco72I Eco81I Eco88I Eco91I
Eco105I Eco130I Eco147I Eco0109I EcoNI Eco0109I EcoP15I EcoRI EcoRII EcoRV EheI Esp3I FatI FaqI FauI
Fnu4HI FokI FseI FspAI FspBI FspI GsuI HaeII HaeIII HgaI HhaI HincII HindIII HinfI Hin1I Hin1II Hin4I
Hin6I HincII HinP1I HpaI HpaII HphI Hpy8I HpyG3I HpyF10VI Hpy99I Hpy188I Hpy199III HpyCH4III
HpyCH4IV HpyCH4V KasI KpnI AcsI Kpn2I KspAI LguI LweI MbiI MboI MboII MfeI MluI MlyI MmeI MnlI
Mph1103I MscI MseI MslI MspI MspA1I MssI MwoI MunI MvaI Mva1269I NaeI NarI NciI NcoI NdeI NgoMIV NheI
NlaIII NlaIV NmuCI NotI NsbI NruI NsiI NspI OliI PacI PaeI PaeR7I PagI PasI PauI PdiI PdmI PfeI
Pfl23II PflFI PflMI PfoI PhoI PleI PmeI PmlI PpiI Ppu21I PpuMI PscI PshAI Psp5II Psp1406I PspGI
PspOMI PspXI PstI PsuI PsyI PvuI PvuII PsaI RsrII SacI SacII SalI SapI SatI Sau3AI Sau96I SbfI ScaI
SchI ScrFI SdaI SduI SexAI SfaNI SfcI SfiI SfoI SgrAI SgsI SmaI SmiI SmlI SmoI SmuI SnaBI SpeI SphI
SsiI SspI StuI StyI StyD4I SwaI TaaI TaiI TaqI TasI TatI TauI TfiI TliI Tru1I TseI TsoI Tsp45I
Tsp509I TstI Tth111I Van91I VspI XagI XapI XbaI XceI XhoI XmaI XmaJI XmiI XmnI ZraI N.AlwI N.BstNBI
N.BbvCIA N.BbvCIB Nb.Bpu10I I-CeuI I-SceI PI-PspI PI-SceI""".split()

# Names printed as the table has always printed them, whose data REBASE files under another name.
ALIAS = {
    "BsXI": "BstXI",  # CCANNNNN^NTGG
    "Rco72I": "Eco72I",  # CAC^GTG
    "Hpy199III": "Hpy188III",  # TCN^NGA
}
# The names that occur twice: the second occurrence carries a site of its own.
SECOND = {
    "AjiI": "AjuI",  # (7/12)GAANNNNNNNTTGG(11/6), the twelfth enzyme cutting on both sides
    "Eco0109I": "EcoO65I",  # G^GTNACC
    "HincII": "HindII",  # GTY^RAC
}
FIRST = {"Eco0109I": "EcoO109I"}  # RG^GNCCY

# Enzymes REBASE (as shipped) lacks: (site, fst5, fst3, scd5, scd3, ovhg), REBASE conventions;
# from the suppliers' catalogues (New England Biolabs, Thermo Scientific/Fermentas) and REBASE
# entries of the homing endonucleases.
EXTRA = {
    "BfrBI": ("ATGCAT", 3, -3, None, None, 0),  # ATG^CAT
    "BfuCI": ("GATC", 0, 0, None, None, -4),  # ^GATC
    "Bme1580I": ("GKGCMC", 5, -5, None, None, 4),  # GKGCM^C
    "Bsp143II": ("RGCGCY", 5, -5, None, None, 4),  # RGCGC^Y
    "EcoP15I": ("CAGCAG", 31, 27, None, None, -2),  # CAGCAG(25/27)
    "PhoI": ("GGCC", 2, -2, None, None, 0),  # GG^CC
    "SmuI": ("CCCGC", 9, 6, None, None, -2),  # CCCGC(4/6)
    "TliI": ("CTCGAG", 1, -1, None, None, -4),  # C^TCGAG
    "Tsp509I": ("AATT", 0, 0, None, None, -4),  # ^AATT
    "N.BstNBI": ("GAGTC", 9, None, None, None, None),  # GAGTC(4/-), nicks the top strand
    "N.BbvCIA": ("CCTCAGC", 2, None, None, None, None),  # CC^TCAGC, top strand
    "N.BbvCIB": ("CCTCAGC", 5, None, None, None, None),  # CCTCA^GC, bottom strand
    "Nb.Bpu10I": ("CCTNAGC", 5, None, None, None, None),  # CCTNA^GC, bottom strand
    "I-CeuI": ("TAACTATAACGGTCCTAAGGTAGCGAA", 18, -13, None, None, 4),  # (-9/-13)
    "I-SceI": ("TAGGGATAACAGGGTAAT", 9, -13, None, None, 4),  # (-9/-13)
    "PI-PspI": ("TGGCAAACAGCTATTATGGGTATTATGGGT", 17, -17, None, None, 4),  # (-13/-17)
}
# Names found neither in REBASE as shipped nor in the catalogues: kept with an empty site, which
# never cuts.
UNKNOWN = {"HpyG3I", "PsaI"}

# Rows whose site, recognition length and cut code are kept as the program has always printed
# them; their cuts of the other strand come from REBASE.
TELLING = {
    "AarI": ("cacctgc", 7, 211),
    "AatII": ("gacgtc", 6, 105),
    "AccI": ("gtmkac", 6, 202),
    "AfeI": ("agcgct", 6, 303),
    "AcuI": ("ctgaag", 6, 122),
    "AlfI": ("gcannnnnntgc", 6, -510),
    "MboI": ("gatc", 4, 200),
    "BssKI": ("ccngg", 5, 100),
    "N.AlwI": ("ggatc", 5, 409),
    "PI-SceI": ("atctatgtcgggtgcggagaaagaggtaatgaaatggca", 39, 115),
}
TELLING_CUTS = {
    "BssKI": ("CCNGG", 0, 0, None, None, -5),  # ^CCNGG
    "N.AlwI": ("GGATC", 9, None, None, None, None),  # GGATC(4/-)
    "PI-SceI": ("ATCTATGTCGGGTGCGGAGAAAGAGGTAAT", 15, -19, None, None, 4),  # (-15/-19)
}

NO_CUT = -32768


def recognition_length(site):
    return len(site) - sum(len(run) for run in re.findall(r"n{2,}", site))


def rebase_data(name):
    if name in EXTRA:
        return EXTRA[name]
    d = rest_dict[name]
    return d["site"], d["fst5"], d["fst3"], d["scd5"], d["scd3"], d["ovhg"]


def row(name, key):
    nicking = name.startswith(("N.", "Nb.", "Nt."))
    if key in UNKNOWN:
        return (name, "", 0, 0, NO_CUT, NO_CUT, NO_CUT, NO_CUT)
    site, fst5, fst3, scd5, scd3, ovhg = TELLING_CUTS.get(key) or rebase_data(key)
    size = len(site)
    top = fst5
    bottom = fst5 if nicking else size + fst3
    second_top = NO_CUT if scd5 is None else scd5
    second_bottom = NO_CUT if scd3 is None else size + scd3
    if nicking:
        code = 400 + top
    elif scd5 is not None:
        assert top < 0 and -top < 100, name
        code = -(500 - top)
    else:
        assert 0 <= top < 100, name
        code = (1 if ovhg < 0 else 2 if ovhg > 0 else 3) * 100 + top
    site = site.lower()
    if name in TELLING:
        site, length, code = TELLING[name]
    else:
        length = recognition_length(site)
    return (name, site, length, code, top, bottom, second_top, second_bottom)


def row_keys():
    """(printed name, the name REBASE files the row's data under) for every row, in order."""
    assert len(NAMES) == 374
    seen = set()
    keys = []
    for name in NAMES:
        key = name
        if name in seen and name in SECOND:
            key = SECOND[name]
        elif name in FIRST:
            key = FIRST[name]
        keys.append((name, ALIAS.get(key, key)))
        seen.add(name)
    return keys


def main():
    rows = [row(name, key) for name, key in row_keys()]
    out = sys.stdout
    out.write("// Generated by tools/make_enzyme_table.py from REBASE data; regenerate with\n")
    out.write("// /usr/bin/python3 tools/make_enzyme_table.py > src/core/enzyme_table.cpp\n")
    out.write("// Do not edit by hand.\n")
    out.write('#include "core/restriction.hpp"\n\n')
    out.write("namespace amplora::core {\n\n")
    out.write("namespace {\n\n")
    out.write("constexpr std::int16_t N = kNoCut;\n\n")
    out.write("// name, site, recognition length, cut code, top cut, bottom cut, second top, second bottom\n")
    out.write("constexpr Enzyme kEnzymes[kEnzymeCount] = {\n")
    for name, site, length, code, top, bottom, st, sb in rows:
        cells = [str(v) if v != NO_CUT else "N" for v in (top, bottom, st, sb)]
        out.write(f'    {{"{name}", "{site}", {length}, {code}, {", ".join(cells)}}},\n')
    out.write("};\n\n")
    out.write("}  // namespace\n\n")
    out.write("std::span<const Enzyme, kEnzymeCount> EnzymeTable() {\n")
    out.write("    return kEnzymes;\n")
    out.write("}\n\n")
    out.write("}  // namespace amplora::core\n")


if __name__ == "__main__":
    main()
