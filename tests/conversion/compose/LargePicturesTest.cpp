// Pictures that claim far more pixels than their bytes hold: four of 8000 x
// 8000 in a template, each of a few bytes, cost the budget of decoded
// pictures at most, not their pixels together, saved as a PDF and as a TIFF
// or printed, where the job carries each picture once.
#include "ComposeSupport.h"
#include "pageengine/PictureText.h"
#include "platform/pdf/PdfReaders.h"
#include "platform/picture/DecodedPictures.h"
#include "platform/printer/PdfPageSpool.h"
#include "platform/printer/Printer.h"
#include "support/PeakMemory.h"
#include "support/RleBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using testing_compose::Composed;
using testing_compose::Engine;
using testing_compose::Field;
using testing_compose::SaveType;
namespace pr = platform::printer;

// An 8000 x 8000 picture of one colour in 60 bytes: the runs end at once,
// leaving every pixel the first colour.
std::string LargePicture(std::uint32_t colour) {
    platform::picture::TPicture picture;
    picture.LoadFromStream(testsupport::RleBitmap(8000, 8000, {colour}, std::string("\x00\x01", 2)));
    return "<__rs T=\"" + pageengine::PictureToText(&picture) + "\"/>";
}

// The four pictures and a layer drawing each of them.
std::string FourLargePictures() {
    std::string children;
    for (int i = 0; i < 4; ++i)
        children += LargePicture(0x102030u * static_cast<std::uint32_t>(i + 1));
    for (int i = 0; i < 4; ++i)
        children += "<__i N=\"Foto" + std::to_string(i) + "\" RI=\"" + std::to_string(i) +
                    "\" TR=\"0\" A=\"0\" T=\"" + std::to_string(10 + 200 * i) + "\" L=\"10\" R=\"200\" B=\"" +
                    std::to_string(200 + 200 * i) + "\"/>";
    return children;
}

// The peak within the budget of decoded pictures: what the spool itself costs
// beside the pictures is a few megabytes. AddressSanitizer keeps freed memory
// of its own, so the peak is measured in the plain build.
void ExpectWithinTheBudget(const testsupport::PeakMemory& memory, long long peak) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory of its own: the peak is measured in the plain build";
#endif
    if (!memory.Available())
        GTEST_SKIP() << "the process's peak memory cannot be read";
    const std::size_t budget = platform::picture::TDecodedPictures::Process()->Budget();
    EXPECT_LT(peak, static_cast<long long>(budget) + 64LL * 1024 * 1024) << peak / (1024 * 1024) << " MB";
}

TEST(LargePictures, FourPicturesOfAQuarterGigabyteStayWithinTheBudget) {
    Engine e;
    std::string children = FourLargePictures();
    children += SaveType(1, "C:\\grandi.pdf") + SaveType(1, "C:\\grandi.tif");
    testsupport::PeakMemory memory;
    e.Convert(Composed(children, 5), {"UNA PAGINA\f"});
    const long long peak = memory.Bytes();

    EXPECT_FALSE(e.service.Logged("SD1")) << ::testing::PrintToString(e.service.Lines);
    const auto images = pdfreaders::RunTool({"pdfimages", "-list", e.Out("grandi.pdf")});
    EXPECT_EQ(pdfreaders::CountLines(images.Out), 2 + 4) << images.Out;
    EXPECT_NE(images.Out.find("8000  8000"), std::string::npos) << images.Out;
    const auto tiff = pdfreaders::RunTool({"tiffinfo", e.Out("grandi.tif")});
    EXPECT_NE(tiff.Out.find("Image Width"), std::string::npos) << tiff.Out;
    ExpectWithinTheBudget(memory, peak);
}

// A printer that keeps each job as the file the scheduler would receive.
class JobFiles : public pr::TPrinterBackEnd {
public:
    explicit JobFiles(std::string folder) : folder_(std::move(folder)) {}
    std::vector<std::string> Printers() override { return {"Laser"}; }
    std::optional<pr::TPageGeometry> Geometry(const std::string&, const pr::TPrinterSettings&) override {
        return pr::TPageGeometry{300, 300, 2480, 3508, 50, 50, 2380, 3408};
    }
    std::unique_ptr<pr::TPrintJob> StartJob(const pr::TJobTicket& ticket) override {
        class Job : public pr::TPrintJob {
        public:
            Job(const pr::TJobTicket& ticket, std::string file)
                : spool_(ticket.Geometry, ticket.Title), file_(std::move(file)) {}
            platform::canvas::TCanvas& NewPage() override { return spool_.NewPage(); }
            void Finish() override {
                std::FILE* spooled = spool_.Finish();
                std::ofstream out(file_, std::ios::binary);
                char chunk[65536];
                std::size_t got = 0;
                while ((got = std::fread(chunk, 1, sizeof chunk, spooled)) > 0)
                    out.write(chunk, static_cast<std::streamsize>(got));
            }

        private:
            pr::TPdfPageSpool spool_;
            std::string file_;
        };
        Files.push_back(folder_ + "/job" + std::to_string(Files.size()) + ".pdf");
        return std::make_unique<Job>(ticket, Files.back());
    }
    std::vector<std::string> Files;

private:
    std::string folder_;
};

// The four pictures printed on three pages: each picture is one image of the
// job, and the job costs the budget at most beside what the spool costs.
TEST(LargePictures, APrintJobWritesEachPictureOnceWithinTheBudget) {
    Engine e;
    auto printer = std::make_unique<JobFiles>(e.folder.Path());
    JobFiles& jobs = *printer;
    pr::Printer().SetBackEnd(std::move(printer));
    const std::string children =
        FourLargePictures() + Field("__f", "Stampante", 1000, 0, 4) +
        "<__ot R=\"1\" O=\"Stampa\" D=\"grandi\" S=\"\" TL=\"YES\" AU=\"Stampante\"/>";
    testsupport::PeakMemory memory;
    e.Convert(Composed(children, 5), {"LASER\f", "LASER\f", "LASER\f"});
    const long long peak = memory.Bytes();
    const std::vector<std::string> files = jobs.Files;
    pr::Printer().SetBackEnd(nullptr);

    EXPECT_FALSE(e.service.Logged("SD1")) << ::testing::PrintToString(e.service.Lines);
    ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(e.service.Lines);
    const auto images = pdfreaders::Images(files[0]);
    EXPECT_EQ(images.Drawings, 3 * 4);
    EXPECT_EQ(images.Objects.size(), 4u);
    for (const auto& [object, row] : images.Objects)
        EXPECT_EQ(row.Size, "8000 x 8000") << object;
    ExpectWithinTheBudget(memory, peak);
}

} // namespace
