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
#include "core/CommaText.h"
#include "core/Exception.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "core/Win1252.h"
#include "platform/system/FileSystem.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace conversion {
namespace {

// The whole file; a symbolic link is not followed, anything but a regular
// file is refused.
std::string ReadWholeFile(const std::string& fileName) {
    const std::string shown = core::Utf8ToWin1252(fileName);
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw core::ReadError("Cannot open file \"" + shown + "\". " +
                              platform::system::SystemErrorText(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw core::ReadError("Cannot open file \"" + shown + "\". Not a regular file");
    }
    std::string bytes;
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

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    void Skip(std::size_t count) { pos_ += std::min(count, Remaining()); }

    // A 32-bit little-endian length; 0 when the field is cut off or negative.
    std::size_t Length() {
        if (Remaining() < 4) {
            pos_ = bytes_.size();
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        const auto length = static_cast<std::int32_t>(value);
        return length < 0 ? 0 : static_cast<std::size_t>(length);
    }

    std::string_view Take(std::size_t count) {
        count = std::min(count, Remaining());
        const std::string_view out = bytes_.substr(pos_, count);
        pos_ += count;
        return out;
    }

private:
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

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
    const std::string bytes = ReadWholeFile(fileName);
    ByteReader reader(bytes);
    reader.Skip(4);
    const std::string header = UntilNul(reader.Take(reader.Length()));
    const std::string_view body = reader.Take(reader.Length());
    SetHeader(header);
    const core::TStringList lines = core::SplitLines(body);
    Body.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    PristineBody = Body;
}

void TDMMotore::ReadTextSpool(const std::string& fileName) {
    core::TStringList lines = core::SplitLines(ReadWholeFile(fileName));
    Body.clear();
    if (lines.empty()) {
        SetHeader(std::string());
    } else {
        SetHeader(lines.front());
        Body.assign(std::make_move_iterator(lines.begin() + 1), std::make_move_iterator(lines.end()));
    }
    PristineBody = Body;
}

} // namespace conversion
