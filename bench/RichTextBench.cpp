// Rich text as the rich-text layer handles it: RTF read, laid out into lines
// and written again. A page of formatted text must stay far below a
// millisecond for each step.
#include "platform/richedit/RichLayout.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

namespace re = platform::richedit;

std::string PageOfRtf() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                      "{\\colortbl;\\red200\\green0\\blue0;}";
    for (int p = 0; p < 40; ++p)
        rtf += "\\pard\\qj\\f0\\fs20 Invoice line with {\\b bold} and {\\i\\cf1 red italic} words, "
               "{\\f1\\fs28 larger text} (in brackets) and caf\\'e8 to end the paragraph.\\par\n";
    return rtf + "}";
}

void BM_ReadRtf(benchmark::State& state) {
    const auto rtf = PageOfRtf();
    for (auto _ : state)
        benchmark::DoNotOptimize(re::ReadRtf(rtf, re::TCharAttributes{}));
}

void BM_LayoutText(benchmark::State& state) {
    const auto chars = re::ReadRtf(PageOfRtf(), re::TCharAttributes{}).Characters(re::TCharAttributes{});
    for (auto _ : state)
        benchmark::DoNotOptimize(re::LayoutText(chars, 600));
}

void BM_WriteRtf(benchmark::State& state) {
    const auto document = re::ReadRtf(PageOfRtf(), re::TCharAttributes{});
    for (auto _ : state)
        benchmark::DoNotOptimize(re::WriteRtf(document));
}

} // namespace

BENCHMARK(BM_ReadRtf);
BENCHMARK(BM_LayoutText);
BENCHMARK(BM_WriteRtf);
