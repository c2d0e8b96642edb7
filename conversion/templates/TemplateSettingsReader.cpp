/*
 * Builds TTemplateSettings from the attributes of a template's root element. SF, SL, MF, ML, RP
 * and PD go through the strict readers, which throw core::ConvertError. The rest take fallbacks,
 * some of them given by the caller. The pre-transformation block is read only when TA is true,
 * through ReadPreTransform, which receives RP so that RX can default to it.
 */
#include "conversion/templates/TemplateSettingsReader.h"

#include "conversion/templates/TemplateValues.h"

namespace conversion {
namespace {

TPreTransformSettings ReadPreTransform(const platform::xml::XmlNode& root, int rp) {
    TPreTransformSettings s;
    s.TF = ReadBooleanOr(root, "TF", false);
    s.TNF = ReadBooleanOr(root, "TNF", false);
    s.TL = ReadBooleanOr(root, "TL", false);
    s.TNL = ReadBooleanOr(root, "TNL", false);
    s.TDFT = ReadIntegerOr(root, "TDFT", 0);
    s.TDFB = ReadIntegerOr(root, "TDFB", 0);
    s.TDT = ReadIntegerOr(root, "TDT", 0);
    s.TDB = ReadIntegerOr(root, "TDB", 0);
    s.TDLT = ReadIntegerOr(root, "TDLT", 0);
    s.TDLB = ReadIntegerOr(root, "TDLB", 0);
    // For example, RP 66 with no usable RX gives RX 66.
    s.RX = ReadIntegerOr(root, "RX", rp);
    s.TH = ReadBooleanOr(root, "TH", false);
    s.THR = ReadIntegerOr(root, "THR", 0);
    s.TO = ReadBooleanOr(root, "TO", false);
    s.TOR = ReadIntegerOr(root, "TOR", 0);
    s.TOP = ReadIntegerOr(root, "TOP", 0);
    return s;
}

} // namespace

TTemplateSettings ReadTemplateSettings(const platform::xml::XmlNode& root, int firstPageWidth,
                                       int firstPageHeight, int caratteriPerRiga) {
    TTemplateSettings s;
    // The reads run in order, so when both SF and RP are missing, the error names SF.
    s.SF = ReadBoolean(root, "SF");
    s.SNF = ReadBooleanOr(root, "SNF", false);
    s.SL = ReadBoolean(root, "SL");
    s.SNL = ReadBooleanOr(root, "SNL", false);
    s.MF = ReadBoolean(root, "MF");
    s.ML = ReadBoolean(root, "ML");
    s.RP = ReadInteger(root, "RP");
    s.PD = ReadInteger(root, "PD");
    // A PW that is missing or not an integer takes the first page's width; PH and CL behave the
    // same way.
    s.PW = ReadIntegerOr(root, "PW", firstPageWidth);
    s.PH = ReadIntegerOr(root, "PH", firstPageHeight);
    s.CL = ReadIntegerOr(root, "CL", caratteriPerRiga);
    s.TA = ReadBooleanOr(root, "TA", false);
    // When TA is false, PreTransform keeps its member defaults, so RX is 0 rather than RP.
    if (s.TA)
        s.PreTransform = ReadPreTransform(root, s.RP);
    return s;
}

} // namespace conversion
