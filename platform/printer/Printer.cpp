#include "platform/printer/Printer.h"

#include "core/Text.h"

namespace platform::printer {

namespace {

const char* const noPrinter = "There is no default printer currently selected";

// Knows no printers: the state of a machine without any.
class TNoPrinterBackEnd : public TPrinterBackEnd {
public:
    std::vector<std::string> Printers() override { return {}; }
    std::optional<TPageGeometry> Geometry(const std::string&) override { return std::nullopt; }
};

} // namespace

TPrinter::TPrinter() : backEnd_(std::make_unique<TNoPrinterBackEnd>()) {}

std::vector<std::string> TPrinter::Printers() const {
    return backEnd_->Printers();
}

int TPrinter::PrinterIndex() const {
    if (index_ >= 0)
        return index_;
    return backEnd_->Printers().empty() ? -1 : 0;
}

void TPrinter::SetPrinterIndex(int index) {
    if (index < -1 || index >= static_cast<int>(backEnd_->Printers().size()))
        throw EPrinter("Printer selected is not valid");
    index_ = index;
}

bool TPrinter::SelectPrinter(const std::string& name) {
    const auto printers = backEnd_->Printers();
    for (std::size_t i = 0; i < printers.size(); ++i)
        if (core::SameText(printers[i], name)) {
            index_ = static_cast<int>(i);
            return true;
        }
    return false;
}

std::string TPrinter::PrinterName() const {
    const auto printers = backEnd_->Printers();
    const int index = PrinterIndex();
    if (index < 0 || index >= static_cast<int>(printers.size()))
        throw EPrinter(noPrinter);
    return printers[static_cast<std::size_t>(index)];
}

TPageGeometry TPrinter::Geometry() const {
    const auto geometry = backEnd_->Geometry(PrinterName());
    if (!geometry || geometry->PixelsPerInchX <= 0 || geometry->PixelsPerInchY <= 0 ||
        geometry->PhysicalWidth <= 0 || geometry->PhysicalHeight <= 0)
        throw EPrinter(noPrinter);
    return *geometry;
}

void TPrinter::SetBackEnd(std::unique_ptr<TPrinterBackEnd> backEnd) {
    backEnd_ = backEnd ? std::move(backEnd) : std::make_unique<TNoPrinterBackEnd>();
    index_ = -1;
}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

} // namespace platform::printer
