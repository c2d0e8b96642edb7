#pragma once
// Reading a template's root attributes.
#include "conversion/templates/TemplateSettings.h"
#include "platform/xml/XmlDocument.h"

namespace conversion {

// Reads SF, SNF, SL, SNL, MF, ML, RP, PD, PW, PH, CL, TA and, only when TA is
// true, TF to TOP, in that order. A required value that is missing or does
// not convert raises core::ConvertError; the others take their defaults: PW
// and PH the size of the document's first page, CL the spool's characters
// per line, RX the rows per page.
TTemplateSettings ReadTemplateSettings(const platform::xml::XmlNode& root, int firstPageWidth,
                                       int firstPageHeight, int caratteriPerRiga);

} // namespace conversion
