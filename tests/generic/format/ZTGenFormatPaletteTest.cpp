// Colours, colour hints and palettes.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "XmlFixture.h"
#include "generic/format/ZTGenFormatColor.h"
#include "generic/format/ZTGenFormatColorHint.h"
#include "generic/format/ZTGenFormatPalette.h"

namespace {

using ZTGenFormatPaletteTest = XmlFixture;

// Checks how colours, colour hints and palettes turn attributes into numbers, and which missing
// attribute they report first. Objects are filled straight through fromXML, or through readXml
// where the error text is what matters. A palette builds on the colour reader: it places its
// colours by id in file order and passes a colour's error on unchanged. A misplaced id or a wrong
// size fails without a message, so the result itself has to be tested.
TEST_F(ZTGenFormatPaletteTest, ColourReadsRgbAsHexadecimalDigits)
{
    // Digits are taken as base 16, with an optional 0x or minus sign, up to the first character
    // that is no hex digit: 12zz gives 0x12, zz gives 0 and -10 gives -16. FFFFFFFF fills all 32
    // bits and comes out as -1 in the signed int.
    struct Case {
        const char* rgb;
        int value;
    } cases[] = {
        {"FF8000", 16744448}, {"0xff8000", 16744448}, {"000000", 0}, {"-10", -16},
        {"12zz", 0x12},       {"zz", 0},              {"", 0},      {"FFFFFFFF", -1},
    };
    for (auto& c : cases) {
        std::string xml = std::string("<color id='3' rgb='") + c.rgb + "'/>";
        ZTGenFormatColor* color = ZTGenFormatColor::create();
        ASSERT_TRUE(color->fromXML(element(xml.c_str()))) << xml;
        EXPECT_EQ(color->getId(), 3);
        EXPECT_EQ(color->getRgb(), c.value) << c.rgb;
    }
}

TEST_F(ZTGenFormatPaletteTest, MissingAttributesAreNamedInOrder)
{
    // A hint with x and color but no y names y, since the check goes x, y, color. In the last case
    // the palette's size is present, so the message comes from the colour inside it.
    struct Case {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<color/>", "generic/format/ZTGenFormatColor::fromXML: id empty"},
        {"<color rgb='ff'/>", "generic/format/ZTGenFormatColor::fromXML: id empty"},
        {"<color id='1'/>", "generic/format/ZTGenFormatColor::fromXML: rgb empty"},
        {"<hint/>", "generic/format/ZTGenFormatColorHint::fromXML: x empty"},
        {"<hint x='1' color='2'/>", "generic/format/ZTGenFormatColorHint::fromXML: y empty"},
        {"<hint x='1' y='2'/>", "generic/format/ZTGenFormatColorHint::fromXML: color empty"},
        {"<palette/>", "generic/format/ZTGenFormatPalette::fromXML: size empty"},
        {"<palette size='1'><color id='0'/></palette>", "generic/format/ZTGenFormatColor::fromXML: rgb empty"},
    };
    for (auto& c : cases) {
        // Held as a std::string so that == below compares text, not pointers.
        const std::string name = element(c.xml).name();
        std::string error = name == "color" ? readXml(ZTGenFormatColor::create(), c.xml)
                            : name == "hint" ? readXml(ZTGenFormatColorHint::create(), c.xml)
                                             : readXml(ZTGenFormatPalette::create(), c.xml);
        EXPECT_EQ(error, c.error) << c.xml;
    }
}

TEST_F(ZTGenFormatPaletteTest, ColourHintReadsItsThreeNumbers)
{
    ZTGenFormatColorHint* hint = ZTGenFormatColorHint::create();
    // A hint that has not been read starts with x at -1 and color at 0.
    EXPECT_EQ(hint->getX(), -1);
    EXPECT_EQ(hint->getColor(), 0);
    ASSERT_TRUE(hint->fromXML(element("<hint x='4' y='-2' color='7'/>")));
    EXPECT_EQ(hint->getX(), 4);
    EXPECT_EQ(hint->getY(), -2);
    EXPECT_EQ(hint->getColor(), 7);
}

TEST_F(ZTGenFormatPaletteTest, PaletteInsertsColoursAtTheirIds)
{
    // An id must lie between 0 and the number of colours placed so far. Ids 0, 0, 1 for a, b, c
    // give a, then b a, then b c a, which is 11, 12, 10. Unlike a grid row, a colour outside that
    // range ends the read instead of being appended.
    struct Case {
        const char* xml;
        bool ok;
        std::vector<int> rgbs;
    } cases[] = {
        {"<palette size='2'><color id='0' rgb='a'/><color id='1' rgb='b'/></palette>", true, {10, 11}},
        {"<palette size='3'><color id='0' rgb='a'/><color id='0' rgb='b'/><color id='1' rgb='c'/></palette>", true,
         {11, 12, 10}},
        {"<palette size='0'/>", true, {}},
        // A size other than the number of colours, and ids beyond the colours read so far.
        {"<palette size='3'><color id='0' rgb='a'/></palette>", false, {10}},
        {"<palette size='2'><color id='1' rgb='a'/><color id='0' rgb='b'/></palette>", false, {}},
        {"<palette size='2'><color id='0' rgb='a'/><color id='5' rgb='b'/></palette>", false, {10}},
        {"<palette size='1'><color id='-1' rgb='a'/></palette>", false, {}},
        {"<palette size='1'><color id='2147483647' rgb='a'/></palette>", false, {}},
    };
    for (auto& c : cases) {
        ZTGenFormatPalette* palette = ZTGenFormatPalette::create();
        engine::Result read = palette->fromXML(element(c.xml));
        EXPECT_EQ(static_cast<bool>(read), c.ok) << c.xml;
        EXPECT_EQ(read.message(), "") << c.xml;
        std::vector<int> rgbs;
        for (engine::Object* color : *palette->getColors())
            rgbs.push_back(static_cast<ZTGenFormatColor*>(color)->getRgb());
        // Colours placed before the failure remain: ids 0 and 5 leave the single colour 10.
        EXPECT_EQ(rgbs, c.rgbs) << c.xml;
    }
}

}  // namespace
