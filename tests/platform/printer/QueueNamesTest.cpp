// Windows printer names finding their queues: the configured map, the name
// made fit for a queue, the queue's description.
#include "platform/printer/MemoryPrinter.h"
#include "platform/printer/Printer.h"

#include <gtest/gtest.h>

namespace platform::printer {
namespace {

TEST(QueueNames, AWindowsNameFindsItsQueueByMapThenByQueueNameThenByDescription) {
    auto backEnd = std::make_unique<TMemoryPrinterBackEnd>();
    backEnd->AddPrinter("hp4250", {10, 10, 100, 100});
    backEnd->AddPrinter("HP_LaserJet_4250", {10, 10, 100, 100}, "Stampante del magazzino");
    backEnd->AddPrinter("Ufficio", {10, 10, 100, 100}, "Canon iR-ADV C5535 PCL6");
    backEnd->AddPrinter("Tipografia", {10, 10, 100, 100}, "HP LaserJet 4250");
    Printer().SetBackEnd(std::move(backEnd));
    Printer().SetQueueMap({{"Contabilit\xE0", "HP4250"}, {"Vecchia", "Dismessa"}});

    struct Case {
        const char* name;
        const char* queue; // null: no queue
    } cases[] = {
        {"CONTABILIT\xE0", "hp4250"},             // the map, letter case (a to z) ignored
        {"HP LaserJet 4250", "HP_LaserJet_4250"}, // the queue name comes before a description
        {"hp laserjet/4250", "HP_LaserJet_4250"},
        {"HP#LaserJet\t4250", "HP_LaserJet_4250"},
        {"UFFICIO", "Ufficio"},                 // a queue's own name
        {"canon ir-adv c5535 pcl6", "Ufficio"}, // its description
        {"Vecchia", nullptr},                   // mapped onto a queue that is not there
        {"Stampante del", nullptr},
        {"", nullptr},
        {"HP LaserJet", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = Printer().FindPrinter(c.name);
        if (c.queue == nullptr) {
            EXPECT_FALSE(found) << c.name;
            EXPECT_FALSE(Printer().SelectPrinter(c.name)) << c.name;
        } else {
            ASSERT_TRUE(found) << c.name;
            EXPECT_EQ(*found, c.queue) << c.name;
            EXPECT_TRUE(Printer().SelectPrinter(c.name)) << c.name;
            EXPECT_EQ(Printer().PrinterName(), c.queue) << c.name;
        }
    }
    EXPECT_EQ(QueueNameOf("HP LaserJet 4250 #2 /a\x7F"), "HP_LaserJet_4250__2__a_");

    // A printer session names its printer the Windows way too.
    std::vector<std::uint8_t> mode(156);
    mode[36] = 156;
    Printer().SetPrinter("Canon iR-ADV C5535 PCL6", "Canon", "IP_10.0.0.9", mode);
    EXPECT_EQ(Printer().PrinterName(), "Ufficio");

    Printer().SetQueueMap({});
    Printer().SetBackEnd(nullptr);
}

} // namespace
} // namespace platform::printer
