// Templates printed on a real CUPS scheduler, the one .ci/test-printer starts
// (make test starts it too): its raw queue "Impaginex-Test", described as
// "Impaginex Test Printer", keeps each job's document and attributes. A
// Windows printer name reaches that queue through the configured map (a
// printer session) or through the queue's description (a name on the page).
// Skipped when the scheduler is not running.
#include "../../platform/pdf/PdfReaders.h"
#include "../compose/ComposeSupport.h"
#include "PrinterSessionSupport.h"
#include "platform/printer/CupsBackEnd.h"
#include "platform/printer/Printer.h"
#include "support/TestScheduler.h"

#include <cstdio>
#include <cups/cups.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sys/stat.h>

namespace {

namespace pr = platform::printer;
using namespace testing_compose;

using testsupport::TestSchedulerRoot;

struct TJob {
    int Id = 0;
    std::map<std::string, std::string> Attributes; // as the scheduler reports them
    double Width = 0, Height = 0;                  // the first page of its document, in points
};

class CupsPrint : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string skip = testsupport::ConnectTestScheduler(); !skip.empty())
            GTEST_SKIP() << skip;
        previous = testsupport::NewestTestJob();
    }
    void TearDown() override { testsupport::DisconnectTestScheduler(); }

    // The job of this title printed since the last call, read back from the
    // scheduler.
    TJob PrintedJob(const std::string& title) {
        TJob job;
        job.Id = testsupport::NewestTestJob(title);
        if (job.Id <= previous)
            return {};
        previous = job.Id;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[256];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d",
                         job.Id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        for (ipp_attribute_t* a = ippFirstAttribute(response); a != nullptr; a = ippNextAttribute(response)) {
            if (ippGetName(a) == nullptr)
                continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            job.Attributes[ippGetName(a)] = value;
        }
        ippDelete(response);

        char name[32];
        std::snprintf(name, sizeof name, "/spool/d%05d-001", job.Id);
        const auto info = pdfreaders::RunTool({"pdfinfo", TestSchedulerRoot() + name});
        std::smatch size;
        if (std::regex_search(info.Out, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
            job = {job.Id, job.Attributes, std::stod(size[1]), std::stod(size[2])};
        return job;
    }

    Engine e;
    int previous = 0;
};

TEST_F(CupsPrint, ATemplatePrintsThroughASessionNamingAWindowsPrinterMappedOntoAQueue) {
    std::filesystem::create_directories(e.folder / "Bin");
    // Landscape A4, two copies, both sides along the long edge.
    testsupport::WriteFile(e.folder / "Bin/Ufficio.prn",
                           testsupport::SessionFile("HP LaserJet 4250", testsupport::DeviceMode(2, 9, 2)));
    pr::Printer().SetQueueMap({{"HP LaserJet 4250", "Impaginex-Test"}});
    e.Convert(Composed(Field("__f", "Testo", 10, 0, 20) +
                           "<__ot R=\"1\" O=\"Stampa\" D=\"Fattura 12\" S=\"\" N=\"Ufficio.prn\"/>",
                       1),
              {"riga stampata"});

    TJob job = PrintedJob("Fattura 12");
    ASSERT_GT(job.Id, 0) << ::testing::PrintToString(e.service.Lines);
    EXPECT_EQ(job.Attributes["job-name"], "Fattura 12");
    EXPECT_EQ(job.Attributes["copies"], "2");
    EXPECT_EQ(job.Attributes["media"], "iso_a4_210x297mm");
    EXPECT_EQ(job.Attributes["sides"], "two-sided-long-edge");
    EXPECT_GT(job.Width, job.Height); // landscape, as the session says
    EXPECT_NEAR(job.Width, 842, 1);
    EXPECT_TRUE(e.service.Logged("Stampante HP LaserJet 4250 sulla coda Impaginex-Test"));
}

TEST_F(CupsPrint, APrinterNamedOnThePageIsFoundByTheQueuesDescription) {
    struct Case {
        int width, height;
        bool landscape;
    };
    for (const Case& c : {Case{794, 1123, false}, Case{1123, 794, true}}) {
        pr::Printer().SetBackEnd(pr::NewCupsBackEnd()); // the printer's settings as they start
        std::string xml =
            Composed(Field("__f", "Stampante", 10, 0, 30) +
                         "<__ot R=\"1\" O=\"Stampa\" D=\"Bolla\" S=\"\" TL=\"YES\" AU=\"Stampante\"/>",
                     1);
        const std::string portrait = "PW=\"794\" PH=\"1123\"";
        xml.replace(xml.find(portrait), portrait.size(),
                    "PW=\"" + std::to_string(c.width) + "\" PH=\"" + std::to_string(c.height) + "\"");
        e.Convert(xml, {"impaginex test printer"});
        TJob job = PrintedJob("Bolla");
        ASSERT_GT(job.Id, 0) << ::testing::PrintToString(e.service.Lines);
        EXPECT_EQ(job.Attributes["job-name"], "Bolla");
        EXPECT_EQ(job.Attributes.count("copies") ? job.Attributes.at("copies") : "1", "1");
        EXPECT_EQ(job.Width > job.Height, c.landscape) << job.Width << " x " << job.Height;
        EXPECT_TRUE(e.service.Logged("Stampante impaginex test printer sulla coda Impaginex-Test"));
        EXPECT_TRUE(
            e.service.Logged(c.landscape ? "Setting Landscape mode, Bolla" : "Setting Portrait mode, Bolla"));
    }
}

} // namespace
