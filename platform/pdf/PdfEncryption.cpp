/*
 * Maps a permission word and Windows-1252 passwords onto the qpdf revision 6 call, and turns any
 * std::exception it raises into a PdfError.
 */
#include "platform/pdf/PdfEncryption.h"

#include "core/Win1252.h"
#include "platform/pdf/PdfDocument.h"

#include "platform/pdf/QpdfEncryption.h"

#include <exception>

namespace platform::pdf {

std::string EncryptAes256(std::string_view pdf, std::string_view ownerPassword, std::string_view userPassword,
                          std::int32_t permissions) {
    const auto user = core::Win1252ToUtf8(userPassword);
    // The owner password copies the already converted user password, so both are the same UTF-8
    // bytes.
    const auto owner = ownerPassword.empty() ? user : core::Win1252ToUtf8(ownerPassword);
    const auto allowed = DecodePermissions(permissions);
    TQpdfPermissions qpdfAllowed;
    qpdfAllowed.Accessibility = allowed.CopyForAccessibility;
    qpdfAllowed.Copy = allowed.Copy;
    qpdfAllowed.Assemble = allowed.Assemble;
    qpdfAllowed.Annotate = allowed.Annotate;
    qpdfAllowed.FillForms = allowed.FillForms;
    qpdfAllowed.Change = allowed.Change;
    // Print level: high-quality printing gives 2 even when Print is off, Print alone gives 1, and
    // neither gives 0.
    qpdfAllowed.Print = allowed.HighQualityPrint ? 2 : allowed.Print ? 1 : 0;
    try {
        return QpdfEncryptR6(pdf, user, owner, qpdfAllowed);
    } catch (const std::exception& error) {
        throw PdfError(std::string("PDF encryption failed: ") + error.what());
    }
}

} // namespace platform::pdf
