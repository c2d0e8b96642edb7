/*
 * Lists the CUPS scheduler's destinations, works out each one's page in device dots and sends jobs
 * to it as one PDF document. TCupsBackEnd reads the destination list when first needed and keeps
 * it, along with a per-name cache of destination info. Both are freed only in its destructor, and
 * TCupsPrintJob holds pointers into them, so every job must be gone before its back end. StartJob
 * creates the job on the scheduler, pages are drawn into a TPdfPageSpool, and Finish streams the
 * spooled PDF as the job's last document; a job destroyed before Finish succeeds is cancelled.
 */
#include "platform/printer/CupsBackEnd.h"

#include "core/Win1252.h"
#include "platform/printer/CupsOptions.h"
#include "platform/printer/PageGeometry.h"
#include "platform/printer/PdfPageSpool.h"

#include <cmath>
#include <cups/cups.h>
#include <map>

namespace platform::printer {

namespace {

// What a queue that tells no media prints on: the document model's own page
// when no printer can be asked, 8.5 x 11 inches at 360 dots per inch.
constexpr int fallbackWidth = 21590, fallbackLength = 27940; // hundredths of a millimetre
constexpr int fallbackResolution = 360;

// Rounds a length to whole dots: 21590 (8.5 in) at 360 dpi gives 3060 dots, and 27940 (11 in)
// gives 3960.
int Dots(int hundredthsOfMillimetre, int dotsPerInch) {
    return static_cast<int>(std::lround(hundredthsOfMillimetre / 2540.0 * dotsPerInch));
}

// Adds libcups's message for its last failure, converted from UTF-8, to the given text.
EPrinter CupsFailure(const std::string& what) {
    return EPrinter(what + ": " + core::Utf8ToWin1252(cupsLastErrorString()));
}

// One job already created on the scheduler; its pages stay in the PDF spool until Finish sends
// them.
class TCupsPrintJob : public TPrintJob {
public:
    TCupsPrintJob(cups_dest_t* dest, cups_dinfo_t* info, int jobId, const TJobTicket& ticket)
        : dest_(dest), info_(info), jobId_(jobId), title_(core::Win1252ToUtf8(ticket.Title)),
          spool_(ticket.Geometry, ticket.Title) {}
    // Without a successful Finish, including one that threw, the job created on the scheduler is
    // cancelled.
    ~TCupsPrintJob() override {
        if (!finished_)
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, jobId_);
    }
    platform::canvas::TCanvas& NewPage() override { return spool_.NewPage(); }
    void Finish() override {
        std::FILE* file = spool_.Finish();
        // The spooled PDF is sent as the job's only document; the final 1 marks it as the last
        // one.
        if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_, info_, jobId_, title_.c_str(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            throw CupsFailure("The print job cannot be sent");
        // The PDF is copied in 64 KiB pieces until fread returns 0.
        char buffer[65536];
        std::size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, read) != HTTP_STATUS_CONTINUE) {
                // Closes the document request before throwing; finished_ stays false, so the
                // destructor then cancels the job.
                cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_);
                throw CupsFailure("The print job cannot be sent");
            }
        if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_) != IPP_STATUS_OK)
            throw CupsFailure("The print job was not accepted");
        finished_ = true;
    }

private:
    // Borrowed from the back end's list and info cache, which free them.
    cups_dest_t* dest_;
    cups_dinfo_t* info_;
    int jobId_;
    std::string title_;
    TPdfPageSpool spool_;
    // Set only once the scheduler has accepted the document.
    bool finished_ = false;
};

class TCupsBackEnd : public TPrinterBackEnd {
public:
    // Frees the cached infos and then the list; open jobs point into both, so none may outlive
    // this.
    ~TCupsBackEnd() override {
        for (auto& info : infos_)
            cupsFreeDestInfo(info.second);
        if (dests_ != nullptr)
            cupsFreeDests(count_, dests_);
    }

    // The default destination comes first, then the rest in the scheduler's order, each named as
    // NameOf writes it; the result is empty when the scheduler lists none.
    std::vector<std::string> Printers() override {
        Load();
        std::vector<std::string> names;
        for (int i = 0; i < count_; ++i)
            if (dests_[i].is_default)
                names.push_back(NameOf(dests_[i]));
        for (int i = 0; i < count_; ++i)
            if (!dests_[i].is_default)
                names.push_back(NameOf(dests_[i]));
        return names;
    }

    // The queue's printer-info option, converted to Windows-1252; empty for an unknown printer or
    // a queue without it.
    std::string Description(const std::string& printer) override {
        const cups_dest_t* dest = Dest(printer);
        if (dest == nullptr)
            return {};
        const char* info = cupsGetOption("printer-info", dest->num_options, dest->options);
        return info != nullptr ? core::Utf8ToWin1252(info) : std::string();
    }

    std::optional<TPageGeometry> Geometry(const std::string& printer,
                                          const TPrinterSettings& settings) override {
        cups_dest_t* dest = Dest(printer);
        if (dest == nullptr)
            return std::nullopt;
        cups_dinfo_t* info = Info(dest);
        const cups_size_t size = MediaOf(dest, info, settings);
        // The session's resolution is used when both axes are positive; otherwise the queue's
        // default resolution is used, and 360 is the last resort.
        int ppiX = settings.ResolutionX, ppiY = settings.ResolutionY;
        if (ppiX <= 0 || ppiY <= 0) {
            ppiX = ppiY = fallbackResolution;
            ipp_attribute_t* resolution =
                info != nullptr ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")
                                : nullptr;
            if (resolution != nullptr) {
                ipp_res_t units;
                int y = 0;
                int x = ippGetResolution(resolution, 0, &y, &units);
                // Per-centimetre values become per inch: 118 dots/cm gives lround(299.72) = 300.
                if (units == IPP_RES_PER_CM) {
                    x = static_cast<int>(std::lround(x * 2.54));
                    y = static_cast<int>(std::lround(y * 2.54));
                }
                if (x > 0 && y > 0) {
                    ppiX = x;
                    ppiY = y;
                }
            }
        }
        TPageGeometry g;
        g.PixelsPerInchX = ppiX;
        g.PixelsPerInchY = ppiY;
        g.PhysicalWidth = Dots(size.width, ppiX);
        g.PhysicalHeight = Dots(size.length, ppiY);
        g.PrintableLeft = Dots(size.left, ppiX);
        g.PrintableTop = Dots(size.top, ppiY);
        // The printable size is the page less both margins: a 3060-dot width with 635 (0.25 in)
        // margins at 360 dpi has left 90, right 90 and width 2880.
        g.PrintableWidth = g.PhysicalWidth - g.PrintableLeft - Dots(size.right, ppiX);
        g.PrintableHeight = g.PhysicalHeight - g.PrintableTop - Dots(size.bottom, ppiY);
        return WithPrintableArea(g);
    }

    std::unique_ptr<TPrintJob> StartJob(const TJobTicket& ticket) override {
        cups_dest_t* dest = Dest(ticket.Printer);
        if (dest == nullptr)
            throw EPrinter("Printer selected is not valid: " + ticket.Printer);
        cups_dinfo_t* info = Info(dest);
        // The media name MediaOf finds becomes the job's media option; the fallback letter page
        // has an empty name, so that option is left out and the queue keeps its own paper.
        const cups_size_t size = MediaOf(dest, info, ticket.Settings);
        cups_option_t* options = nullptr;
        int count = 0;
        for (const auto& option : CupsOptions(ticket.Settings, size.media))
            count = cupsAddOption(option.first.c_str(), option.second.c_str(), count, &options);
        int jobId = 0;
        const std::string title = core::Win1252ToUtf8(ticket.Title);
        const ipp_status_t status =
            cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &jobId, title.c_str(), count, options);
        // Freed before the status is checked, so neither path keeps them.
        cupsFreeOptions(count, options);
        // IPP orders its successful statuses first, so anything up to OK_CONFLICTING (OK, ignored
        // or substituted, conflicting) is accepted; the job ID must also be positive.
        if (status > IPP_STATUS_OK_CONFLICTING || jobId <= 0)
            throw CupsFailure("The print job cannot be opened on " + ticket.Printer);
        return std::make_unique<TCupsPrintJob>(dest, info, jobId, ticket);
    }

private:
    // An instance is named "queue/instance"; names are converted to Windows-1252 to compare with
    // the callers' names.
    static std::string NameOf(const cups_dest_t& dest) {
        std::string name = dest.name;
        if (dest.instance != nullptr)
            name += "/" + std::string(dest.instance);
        return core::Utf8ToWin1252(name);
    }

    // The list is read once, as the class library's printer list is; a
    // scheduler that answered with none is asked again next time.
    void Load() {
        // A non-empty list is kept for the back end's life, so the pointers Dest hands out stay
        // valid.
        if (count_ > 0)
            return;
        if (dests_ != nullptr)
            cupsFreeDests(count_, dests_);
        dests_ = nullptr;
        count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_);
        // A failed fetch counts as no printers and is tried again on the next call.
        if (count_ < 0)
            count_ = 0;
    }

    cups_dest_t* Dest(const std::string& printer) {
        Load();
        for (int i = 0; i < count_; ++i)
            if (NameOf(dests_[i]) == printer)
                return &dests_[i];
        return nullptr;
    }

    // Cached by destination name; a null answer is not cached, so the scheduler is asked again
    // next time.
    cups_dinfo_t* Info(cups_dest_t* dest) {
        const std::string key = NameOf(*dest);
        auto found = infos_.find(key);
        if (found != infos_.end())
            return found->second;
        cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
        if (info != nullptr)
            infos_.emplace(key, info);
        return info;
    }

    // The paper: the session's by name or size, else the queue's default,
    // else the session's size or the fallback page, without margins.
    static cups_size_t MediaOf(cups_dest_t* dest, cups_dinfo_t* info, const TPrinterSettings& s) {
        cups_size_t size{};
        if (info != nullptr) {
            if (!s.Media.empty() && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, s.Media.c_str(),
                                                           CUPS_MEDIA_FLAGS_DEFAULT, &size))
                return size;
            if (s.MediaWidth > 0 && s.MediaLength > 0 &&
                cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, s.MediaWidth, s.MediaLength,
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size))
                return size;
            // The queue's default is asked for only when the session gave neither a name nor a
            // width; a name the queue does not know, given without a size, skips it and gets the
            // fallback letter page.
            if (s.Media.empty() && s.MediaWidth <= 0 &&
                cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                return size;
        }
        // Clears anything a failed lookup may have written, so the margins come out as zero.
        size = cups_size_t{};
        if (s.MediaWidth > 0 && s.MediaLength > 0) {
            size.width = s.MediaWidth;
            size.length = s.MediaLength;
            if (!s.Media.empty())
                snprintf(size.media, sizeof size.media, "%s", s.Media.c_str());
        } else {
            size.width = fallbackWidth;
            size.length = fallbackLength;
        }
        return size;
    }

    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
    std::map<std::string, cups_dinfo_t*> infos_;
};

} // namespace

std::unique_ptr<TPrinterBackEnd> NewCupsBackEnd() {
    return std::make_unique<TCupsBackEnd>();
}

} // namespace platform::printer
