// A template's root attributes and its "__to" and "__tc" children, read by
// the template reader, drive the run.
#include "../EngineTestSupport.h"
#include "PreTransformSupport.h"
#include "conversion/templates/TemplateChildren.h"
#include "conversion/templates/TemplateSettingsReader.h"
#include "platform/xml/XmlDocument.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace pretransform_test;

// Invoices of four-row pages: row 0 the customer (header), rows 1 and 2
// detail, row 3 the total (footer). Detail lines starting with "*" are
// comments to drop, "+" lines continue the line before after (10 mod its length) blanks, and a
// new customer starts a new document.
constexpr const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<Fatture SF="0" SL="0" MF="0" ML="0" RP="4" PD="0" CL="10" TA="1" TDT="1" TDB="2" RX="5" TO="1" TOP="0">
  <__to R="1" D="cliente" T="PAGINA" O="NUOVO_DOCUMENTO" V=""/>
  <__tc R="1" N="1" I="" F="TRIM" T="0" D="0" A="9" O="CAMBIA" V=""/>
  <__to R="2" D="commento" T="DETTAGLIO" O="ESCLUDI" V="ignorato"/>
  <__tc R="2" N="1" I="" F="" T="0" D="0" A="0" O="=" V="*"/>
  <__to R="3" D="seguito" T="DETTAGLIO" O="UNISCI_ALLA_PRECEDENTE" V=""/>
  <__tc R="3" N="1" I="" F="" T="0" D="0" A="0" O="=" V="+"/>
</Fatture>)";

TEST(TemplatePreTransform, TheTemplatesSettingsAndTablesDriveTheRun) {
    testsupport::ScratchFolder folder;
    testsupport::RecordingLog log;
    conversion::TDMMotore engine(log, folder.Path());
    const auto document = platform::xml::XmlDocument::FromMemory(kTemplate);
    const auto settings = conversion::ReadTemplateSettings(document.Root(), 800, 1100, 80);
    engine.PreTransformSettings = settings.PreTransform;
    engine.CL = settings.CL;
    conversion::ReadTemplateChildren(document.Root(), engine, engine, {}, {});

    engine.Body = BodyOf({{"ROSSI", "art. 1", "* nota", "tot 10"},
                          {"ROSSI  ", "art. 2", "+ seguito", "tot 20"},
                          {"BIANCHI", "art. 3", "art. 4", "tot 5"}});
    engine.PreTransform(settings.RP);
    const Pages expected = {
        {"ROSSI", "art. 1", "art. 2    + seguito", " ", "tot 20"},
        {"BIANCHI", "art. 3", "art. 4", " ", "tot 5"},
    };
    EXPECT_EQ(PagesOf(engine.Body), expected);
    EXPECT_TRUE(log.Lines.empty());
}

} // namespace
