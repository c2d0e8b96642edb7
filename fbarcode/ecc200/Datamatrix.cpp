#include "fbarcode/ecc200/Datamatrix.h"

#include "fbarcode/ecc200/Ecc200Symbol.h"
#include "fbarcode/ecc200/TildeProcessing.h"

namespace fbarcode {
namespace {

// No encodation writes fewer than one codeword per two characters, so a
// longer text cannot fit the largest symbol even without its last unlatch.
constexpr std::size_t LongestData = 2 * (EccLargestDataCapacity + 1);

} // namespace

void TDatamatrix::paintBarcode(platform::canvas::TCanvas* canvas) {
    if (rebuild) {
        Build();
    }
    if (canvas != nullptr) {
        PaintEcc200Modules(*canvas, matrix_, Look());
    }
    currentX_ = PixelsDot * matrixHeght_ + Margin + offsetX;
    currentY_ = PixelsDot * matrixWidth_ + Margin + offsetY;
}

TEcc200Look TDatamatrix::Look() const {
    return {PixelsDot, Margin, offsetX, offsetY, Width, Height, BackColor, BarColor};
}

void TDatamatrix::Build() {
    rebuild = false;
    const TEcc200Data data = ProcessTilde ? ProcessTildes(Code) : PlainEcc200Data(Code);
    if (data.Text.empty() || data.Text.size() > LongestData) {
        return;
    }
    std::optional<TEcc200Symbol> symbol = MakeEcc200Symbol(EncodeEcc200Data(data, Encoding), PreferredFormat);
    if (!symbol) {
        return;
    }
    const TEccSymbolSize& size = Ecc200FormatSize(symbol->Format);
    calculatedFormat_ = symbol->Format;
    matrixWidth_ = size.Rows;
    matrixHeght_ = size.Columns;
    matrix_ = std::move(symbol->Matrix);
    dataCodewords_ = std::move(symbol->DataCodewords);
}

} // namespace fbarcode
