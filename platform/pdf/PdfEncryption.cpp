#include "platform/pdf/PdfEncryption.h"

#include "core/Win1252.h"
#include "platform/pdf/PdfDocument.h"

// Only the std::shared_ptr interfaces of qpdf are used.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace platform::pdf {

std::string EncryptAes256(std::string_view pdf, std::string_view ownerPassword, std::string_view userPassword,
                          std::int32_t permissions) {
    const auto user = core::Win1252ToUtf8(userPassword);
    const auto owner = ownerPassword.empty() ? user : core::Win1252ToUtf8(ownerPassword);
    const auto allowed = DecodePermissions(permissions);
    const auto print = allowed.HighQualityPrint ? qpdf_r3p_full
                       : allowed.Print          ? qpdf_r3p_low
                                                : qpdf_r3p_none;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("export", pdf.data(), pdf.size());
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), allowed.CopyForAccessibility,
                                         allowed.Copy, allowed.Assemble, allowed.Annotate, allowed.FillForms,
                                         allowed.Change, print, true);
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    } catch (const std::exception& error) {
        throw PdfError(std::string("PDF encryption failed: ") + error.what());
    }
}

} // namespace platform::pdf
