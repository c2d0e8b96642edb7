/*
 * Keeps the process-wide printer's selection, settings and open job on top of a back end. When
 * none is given, a back end with no printers stands in. The selection is index_, where -1 means
 * the first printer, or missingDevice_, a device named by SetPrinter that is not installed. While
 * missingDevice_ is set, PrinterIndex reports -1, PrinterName returns that name and Geometry
 * throws. Selection and orientation change only while no job is open.
 */
#include "platform/printer/Printer.h"

#include "platform/printer/DeviceMode.h"
#include "platform/printer/PageGeometry.h"

namespace platform::printer {

namespace {

const char* const noPrinter = "There is no default printer currently selected";

// Knows no printers: the state of a machine without any.
class TNoPrinterBackEnd : public TPrinterBackEnd {
public:
    std::vector<std::string> Printers() override { return {}; }
    std::optional<TPageGeometry> Geometry(const std::string&, const TPrinterSettings&) override {
        return std::nullopt;
    }
    std::unique_ptr<TPrintJob> StartJob(const TJobTicket&) override { throw EPrinter(noPrinter); }
};

} // namespace

TPrinter::TPrinter() : backEnd_(std::make_unique<TNoPrinterBackEnd>()) {}

TPrinter::~TPrinter() = default;

std::vector<std::string> TPrinter::Printers() const {
    return backEnd_->Printers();
}

// -1 when the selection is missing or nothing is installed; an unset index_ reads as the first
// printer.
int TPrinter::PrinterIndex() const {
    if (missingDevice_)
        return -1;
    if (index_ >= 0)
        return index_;
    return backEnd_->Printers().empty() ? -1 : 0;
}

void TPrinter::SetPrinterIndex(int index) {
    CheckNotPrinting();
    if (index < -1 || index >= static_cast<int>(backEnd_->Printers().size()))
        throw EPrinter("Printer selected is not valid");
    // -1 and 0 both mean printer 0, so switching between them keeps the settings, while leaving a
    // missing device always resets them.
    const int effective = index < 0 ? 0 : index;
    if (missingDevice_ || effective != PrinterIndex())
        settings_ = TPrinterSettings{};
    missingDevice_.reset();
    index_ = index;
}

int TPrinter::IndexOf(const std::string& name) const {
    // Names are matched against the installed queues through queueMap_, with each queue's
    // description fetched from the back end only when asked.
    const auto found = FindQueue(name, backEnd_->Printers(), queueMap_,
                                 [this](const std::string& queue) { return backEnd_->Description(queue); });
    return found ? static_cast<int>(*found) : -1;
}

std::optional<std::string> TPrinter::FindPrinter(const std::string& name) const {
    const int index = IndexOf(name);
    if (index < 0)
        return std::nullopt;
    return backEnd_->Printers()[static_cast<std::size_t>(index)];
}

bool TPrinter::SelectPrinter(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0)
        return false;
    SetPrinterIndex(index);
    return true;
}

std::string TPrinter::PrinterName() const {
    if (missingDevice_)
        return *missingDevice_;
    const auto printers = backEnd_->Printers();
    const int index = PrinterIndex();
    // An index_ beyond a list that has since shrunk throws here.
    if (index < 0 || index >= static_cast<int>(printers.size()))
        throw EPrinter(noPrinter);
    return printers[static_cast<std::size_t>(index)];
}

void TPrinter::SetPrinter(const std::string& device, const std::string& driver, const std::string& port,
                          std::span<const std::uint8_t> deviceMode) {
    CheckNotPrinting();
    // Parsed first, so a malformed device mode throws before the selection or settings change.
    TPrinterSettings settings = ReadDeviceMode(deviceMode);
    const int index = IndexOf(device);
    if (index >= 0) {
        missingDevice_.reset();
        index_ = index;
    } else {
        // The device mode's settings are kept even for a device that is not installed.
        missingDevice_ = device;
    }
    settings_ = std::move(settings);
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    CheckNotPrinting();
    settings_.Orientation = orientation;
}

TPageGeometry TPrinter::Geometry() const {
    if (missingDevice_)
        throw EPrinter("Printer selected is not valid: " + *missingDevice_);
    const auto geometry = backEnd_->Geometry(PrinterName(), settings_);
    if (!geometry || !IsUsable(*geometry))
        throw EPrinter(noPrinter);
    return Oriented(*geometry, settings_.Orientation);
}

int TPrinter::PageWidth() const {
    // During a job, the geometry captured at BeginDoc is used.
    return job_ ? jobGeometry_.PrintableWidth : Geometry().PrintableWidth;
}

int TPrinter::PageHeight() const {
    return job_ ? jobGeometry_.PrintableHeight : Geometry().PrintableHeight;
}

void TPrinter::CheckNotPrinting() const {
    if (job_)
        throw EPrinter("Printing in progress");
}

void TPrinter::CheckPrinting() const {
    if (!job_)
        throw EPrinter("Printer is not currently printing");
}

void TPrinter::BeginDoc() {
    CheckNotPrinting();
    TJobTicket ticket;
    ticket.Geometry = Geometry();
    ticket.Printer = PrinterName();
    ticket.Title = title_;
    ticket.Settings = settings_;
    // The job and its first page start before any member changes. If either throws, the printer
    // stays out of a job, and the local job is destroyed, which cancels it.
    auto job = backEnd_->StartJob(ticket);
    canvas_ = &job->NewPage();
    job_ = std::move(job);
    jobGeometry_ = ticket.Geometry;
    pageNumber_ = 1;
}

void TPrinter::NewPage() {
    CheckPrinting();
    // Cleared first, so if the job's NewPage throws, Canvas reports that the page could not be
    // started instead of handing out the old page.
    canvas_ = nullptr;
    canvas_ = &job_->NewPage();
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    CheckPrinting();
    // Moved out before Finish, so the printer leaves the job state even when Finish throws.
    auto job = std::move(job_);
    canvas_ = nullptr;
    pageNumber_ = 0;
    job->Finish();
}

void TPrinter::Abort() {
    job_.reset();
    canvas_ = nullptr;
    pageNumber_ = 0;
}

platform::canvas::TCanvas& TPrinter::Canvas() {
    CheckPrinting();
    if (canvas_ == nullptr)
        throw EPrinter("The printer page could not be started");
    return *canvas_;
}

void TPrinter::SetBackEnd(std::unique_ptr<TPrinterBackEnd> backEnd) {
    Abort();
    // A null argument falls back to the back end with no printers, so backEnd_ is never null.
    backEnd_ = backEnd ? std::move(backEnd) : std::make_unique<TNoPrinterBackEnd>();
    index_ = -1;
    missingDevice_.reset();
    settings_ = TPrinterSettings{};
}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

} // namespace platform::printer
