// Reading the two spool file layouts.
//
// Binary (".spool", letter case ignored), little-endian: a 32-bit word that is
// not used, then the header and the body, each as a 32-bit length and that
// many bytes. A length that runs past the end of the file takes the bytes that
// remain; a length field the file ends before counts as 0; a negative length
// counts as 0.
//
// Text (any other extension): line 1 is the header, the rest is the body.
//
// In both a NUL ends the text.
#include "conversion/UDmMotore.h"
#include "core/ByteReader.h"
#include "core/CommaText.h"
#include "core/Exception.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "platform/system/FileNames.h"
#include "platform/system/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace conversion {
namespace {

// The whole file; a symbolic link is not followed, anything but a regular
// file is refused.
std::string ReadWholeFile(const std::string& fileName) {
    const std::string shown = platform::system::ShownName(fileName);
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw core::ReadError("Cannot open file \"" + shown + "\". " +
                              platform::system::SystemErrorText(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw core::ReadError("Cannot open file \"" + shown + "\". Not a regular file");
    }
    // Room for the file as it is now and the line break the lines may add,
    // so the text is held once.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw core::ReadError("Read error on \"" + shown + "\". " +
                                  platform::system::SystemErrorText(error));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// A 32-bit little-endian length; 0 when the field is cut off or negative.
std::size_t TakeLength(core::ByteReader& reader) {
    if (reader.Remaining() < 4) {
        reader.Seek(reader.Size());
        return 0;
    }
    const std::int32_t length = reader.I32();
    return length < 0 ? 0 : static_cast<std::size_t>(length);
}

// That many bytes, or the bytes that remain.
std::string_view TakeBytes(core::ByteReader& reader, std::size_t count) {
    return reader.Bytes(std::min(count, reader.Remaining()));
}

std::string UntilNul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

} // namespace

void TDMMotore::SetHeader(const std::string& headerText) {
    Header = core::SplitCommaText(headerText);
    Utente = core::Trim(core::Values(Header, "Utente"));
    DatiUtente = core::Trim(core::Values(Header, "DatiUtente"));
    Modulo = core::Trim(core::Values(Header, "Modulo"));
    NomeLavoro = core::Trim(core::Values(Header, "NomeLavoro"));
    RighePerPagina = core::StrToIntDef(core::Trim(core::Values(Header, "RighePerPagina")), 70);
    CaratteriPerRiga = core::StrToIntDef(core::Trim(core::Values(Header, "CaratteriPerRiga")), 0);
}

void TDMMotore::ReadBinarySpool(const std::string& fileName) {
    std::string bytes = ReadWholeFile(fileName);
    core::ByteReader reader(bytes, "Read error on \"" + platform::system::ShownName(fileName) + "\"");
    reader.Skip(std::min<std::size_t>(4, reader.Remaining()));
    const std::string header = UntilNul(TakeBytes(reader, TakeLength(reader)));
    const std::string_view body = TakeBytes(reader, TakeLength(reader));
    const std::size_t bodyStart = static_cast<std::size_t>(body.data() - bytes.data());
    const std::size_t bodySize = body.size();
    SetHeader(header);
    // The body keeps the file's own buffer.
    bytes.resize(bodyStart + bodySize);
    bytes.erase(0, bodyStart);
    Body = TBodyLines::FromText(std::move(bytes));
    PristineBody = Body;
}

void TDMMotore::ReadTextSpool(const std::string& fileName) {
    TBodyLines lines = TBodyLines::FromText(ReadWholeFile(fileName));
    SetHeader(lines.empty() ? std::string() : lines.front());
    lines.DropFront(1);
    Body = lines;
    PristineBody = Body;
}

} // namespace conversion
