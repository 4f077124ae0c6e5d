/*
 * Normalizes end-composition patterns and writes a design's parameters back out as header option
 * text, one blank-led key per value, which the option parser reads with its own lookups.
 */
#include "design/design_parameters.hpp"

#include "core/format.hpp"
#include "core/sequence_ops.hpp"

namespace amplora::design {

std::string NormalizeEndPattern(std::string_view pattern) {
    return core::CleanOligoList(pattern);
}

std::string OptionText(const DesignParameters& p, bool overlapping) {
    using core::ShortestText;
    std::string text;
    text += " -mnpl=" + std::to_string(p.minLength);
    text += " -mxpl=" + std::to_string(p.maxLength);
    text += " -mntm10=" + ShortestText(p.minTm10);
    text += " -mxtm10=" + ShortestText(p.maxTm10);
    text += " -mntm=" + ShortestText(p.minTm);
    text += " -mxtm=" + ShortestText(p.maxTm);
    text += " -mncg=" + ShortestText(p.minCg);
    text += " -mxcg=" + ShortestText(p.maxCg);
    // Any copyTest other than 1 is written as "no".
    text += p.copyTest == 1 ? " -ct=yes" : " -ct=no";
    text += overlapping ? " -op=yes" : " -op=no";
    // The '!' closes each pattern because patterns hold blanks, and the option parser reads a
    // pattern up to the next '!' rather than to a blank.
    text += " -c5=" + p.pattern5 + "!";
    text += " -c3=" + p.pattern3 + "!";
    text += " \r\n";
    return text;
}

}  // namespace amplora::design
