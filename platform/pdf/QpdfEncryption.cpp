/*
 * Reads a finished PDF from memory with qpdf and writes it back to memory with revision 6
 * encryption, the given passwords and the given permissions. Returns the new file's bytes.
 */
#include "platform/pdf/QpdfEncryption.h"

// Only the std::shared_ptr interfaces of qpdf are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace platform::pdf {

std::string QpdfEncryptR6(std::string_view pdf, const std::string& user, const std::string& owner,
                          const TQpdfPermissions& allowed) {
    // Any Print value other than 1 or 2 means no printing.
    const qpdf_r3_print_e print = allowed.Print == 2   ? qpdf_r3p_full
                                  : allowed.Print == 1 ? qpdf_r3p_low
                                                       : qpdf_r3p_none;
    QPDF document;
    // Only warnings are silenced; a file qpdf cannot read still raises.
    document.setSuppressWarnings(true);
    document.processMemoryFile("export", pdf.data(), pdf.size());
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), allowed.Accessibility, allowed.Copy,
                                     allowed.Assemble, allowed.Annotate, allowed.FillForms, allowed.Change,
                                     print, true);
    writer.write();
    // The buffer is taken after write(), which fills it.
    const auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

} // namespace platform::pdf
