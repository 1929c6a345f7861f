/*
 * Builds the table that names the 16 bits of the configuration word for six NXP chips, one
 * function for each chip. A bit has no number here: its place in the joined groups is its
 * position, counted down from 0x8000, so the lists of a chip must add up to 16 names. all()
 * gathers the layouts, and the tag dialog makes one viewer for each and looks for modelMarker in
 * the model name of the tag.
 */
#include "NxpChipLayout.h"

namespace {

// A reserved bit still needs its entry, since leaving one out would shift the names after it by a
// bit.
constexpr const char* Rfu = NxpChipLayout::Reserved;

NxpChipLayout g2iL()
{
    return {
        "G2iL",
        "UCODE G2iL+",
        {
            {"Indicator bits", {"Tamper Indicator", "External Supply Indicator", Rfu, Rfu}},
            {"Temporary bits", {"Invert Digital Output", "Transparent Mode on/off", "Transparent Mode data/raw", Rfu}},
            {"Permanent bits",
             {Rfu, "Max Backscatter Strength", "Digital Output", "Read Range Reduction", Rfu, "Read Protect EPC",
              "Read Protect TID", "PSF Alarm"}},
        }};
}

// Names three bits that g2iL() leaves reserved: 0x0100, 0x0080 and 0x0008.
NxpChipLayout g2iM()
{
    return {"G2iM",
            "UCODE G2iM+",
            {
                {"Indicator bits", {"Tamper Indicator", "External Supply Indicator", Rfu, Rfu}},
                {"Temporary bits",
                 {"Invert Digital Output", "Transparent Mode on/off", "Transparent Mode data/raw",
                  "Cond. Read Range Reduction"}},
                {"Permanent bits",
                 {"Cond. Read Range Reduction o/s", "Max Backscatter Strength", "Digital Output",
                  "Read Range Reduction", "Read Protect UM", "Read Protect EPC", "Read Protect TID", "PSF Alarm"}},
            }};
}

NxpChipLayout g2I2C()
{
    return {"I²C",
            "UCODE G2IC",
            {
                {"Indicator bits",
                 {"Download Indicator", "External Supply Indicator", "RF active flag", "Upload Indicator"}},
                {"Permanent bits",
                 {"I²C address bit3", "I²C address bit2", "I²C address bit1", "I²C port on/off",
                  "UHF antenna port1 on/off", "UHF antenna port2 on/off", Rfu, "SCL INT enable",
                  "Read Protect User Memory", "Read Protect EPC", "Read Protect TID SNR", "PSF Alarm"}},
            }};
}

// A group name repeats where bits of one kind are not neighbours; merging the three "Perm bit"
// groups would move their bits. Max Backscatter Strength follows nine names (3 + 2 + 2 + 1 + 1),
// so it is 0x8000 >> 9 = 0x0040.
NxpChipLayout ucode8()
{
    return {"UCODE 8",
            "UCODE 8",
            {
                {"Indicator bit", {"EPC check", "EPC corr", "EPC NOK"}},
                {"Action bit", {"EPC + TID", "Brand Identifier"}},
                {"Indicator bit", {"Self Adjust Cap 1", "Self Adjust Cap 0"}},
                {"Perm bit", {"Self Adjust disable"}},
                {"Locked", {Rfu}},
                {"Perm bit", {"Max Backscatter Strength"}},
                {"Locked", {Rfu, Rfu}},
                {"Indicator bit", {"User memory check", "User memory corr", "User memory NOK"}},
                {"Perm bit", {"PSF Alarm"}},
            }};
}

NxpChipLayout ucode7()
{
    return {"UCODE 7",
            "UCODE 7",
            {
                {"Locked Memory", {Rfu, Rfu}},
                {"Action bits", {"Parallel encoding"}},
                {"Locked", {Rfu}},
                {"Action bits", {"Tag power indicator"}},
                {"Locked Memory", {Rfu, Rfu, Rfu, Rfu}},
                {"Perm bit", {"Max Backscatter Strength"}},
                {"Locked Memory", {Rfu, Rfu, Rfu, Rfu, Rfu}},
                {"Perm bit", {"PSF Alarm"}},
            }};
}

NxpChipLayout ucodeDna()
{
    return {"UCODE DNA",
            "UCODE DNA",
            {
                {"Action bits", {Rfu, Rfu, "Parallel encoding", Rfu, "Tag power indicator", Rfu, Rfu, Rfu}},
                {"Permanent bits", {Rfu, "Max Backscatter Strength", Rfu, Rfu, Rfu, Rfu, Rfu, "PSF Alarm"}},
            }};
}

} // namespace

const std::vector<NxpChipLayout>& NxpChipLayout::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<NxpChipLayout> layouts = {g2iL(), g2iM(), g2I2C(), ucode8(), ucode7(), ucodeDna()};
    return layouts;
}
