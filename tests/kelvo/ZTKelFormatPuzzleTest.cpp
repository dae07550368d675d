// The bridges puzzle file: header, dimensions, islands, placement and solution tokens.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "generic/format/XmlFixture.h"
#include "generic/host/ZTAppUtils.h"
#include "kelvo/ZTKelFormatPuzzle.h"
#include "support/AutoreleaseFixture.h"

namespace {

// Feeds puzzle XML, put together around one fixed valid header, to a new ZTKelFormatPuzzle and
// checks the lists and the error text that come back. The fixture's read gives the reader's
// message and leaves the object in puzzle, where data() and joined show what was stored, even
// after a failed read. The tests go from a full file through empty and missing parts to the way
// single tokens turn into numbers.
const char* const header =
    R"(<header><serialNumber>7</serialNumber><formatVersion major="1" minor="0"/>)"
    R"(<code family="Kel" variant="Std" model="M"/></header>)";

class ZTKelFormatPuzzleTest : public AutoreleaseFixture {
protected:
    // Reads a puzzle file made of the header and the given data element; "" on success.
    std::string read(const std::string& dataElement)
    {
        // A new puzzle per call keeps one case's lists out of the next, which matters where a test
        // reads several files in a loop.
        puzzle = ZTKelFormatPuzzle::create();
        return readXml(puzzle.get(), std::string("<puzzle>") + header + dataElement + "</puzzle>");
    }
    // The cast is unchecked; the first test proves the type with dynamic_cast. The call also works
    // after a failed read, because the data object is there with empty lists even when no data
    // element was read.
    ZTKelFormatData* data() const { return static_cast<ZTKelFormatData*>(puzzle->getData()); }
    static std::string joined(const engine::Array* tokens)
    {
        return ZTAppUtils::arrayComponentsJoinedByString(tokens, "|")->text();
    }

    engine::RefPtr<ZTKelFormatPuzzle> puzzle;
};

TEST_F(ZTKelFormatPuzzleTest, ReadsHeaderAndBridgesData)
{
    // Double and trailing spaces give no empty tokens, so the source has three. The solution stays
    // a flat list, here of three triples, and its meaning is not checked: 2 1 1 and 1 2 0 name the
    // same pair and still read without error.
    EXPECT_EQ(read(R"(<data><dimensions width="3" height="2"/>
        <source>2  3 1 </source>
        <placement><row y="0">0 -1 1</row><row y="1">-1 -1 2</row></placement>
        <solution>0 1 2 2 1 1 1 2 0</solution></data>)"),
              "");
    EXPECT_EQ(textOf(puzzle->getHeader()->getSerialNumber()), "7");
    ASSERT_NE(dynamic_cast<ZTKelFormatData*>(puzzle->getData()), nullptr);
    EXPECT_EQ(data()->getDimensions()->getWidth(), 3);
    EXPECT_EQ(data()->getDimensions()->getHeight(), 2);
    EXPECT_EQ(joined(data()->getSource()), "2|3|1");
    EXPECT_EQ(data()->getPlacement()->getRows()->count(), 2);
    auto* second = static_cast<ZTGenFormatRow*>(data()->getPlacement()->getRows()->objectAtIndex(1));
    EXPECT_EQ(joined(second->getCells()), "-1|-1|2");
    EXPECT_EQ(joined(data()->getSolution()), "0|1|2|2|1|1|1|2|0");
}

TEST_F(ZTKelFormatPuzzleTest, EmptySourceAndSolutionGiveEmptyLists)
{
    // An element that is present but empty gives a valid empty list, unlike a missing one. A
    // placement may have no rows too, though a row without text fails, as the next test shows.
    EXPECT_EQ(read(R"(<data><dimensions width="0" height="0"/><source/><placement/><solution></solution></data>)"),
              "");
    EXPECT_EQ(data()->getSource()->count(), 0);
    EXPECT_EQ(data()->getPlacement()->getRows()->count(), 0);
    EXPECT_EQ(data()->getSolution()->count(), 0);
}

TEST_F(ZTKelFormatPuzzleTest, FirstMissingPartIsNamedAndEarlierPartsStay)
{
    const std::string dimensions = R"(<dimensions width="2" height="1"/>)";
    struct Case {
        std::string data;
        const char* error;
        // Source tokens still held after the failure, which show how far the reading got.
        const char* source;
    } cases[] = {
        {"", "kelvo/ZTKelFormatPuzzle::fromXML: data empty", ""},
        {"<data/>", "generic/format/ZTGenFormatData::fromXML: dimensions empty", ""},
        {"<data>" + dimensions + "</data>", "kelvo/ZTKelFormatData::fromXML: source empty", ""},
        {"<data>" + dimensions + "<source>1 1</source></data>", "kelvo/ZTKelFormatData::fromXML: placement empty",
         "1|1"},
        {"<data>" + dimensions + "<source>1 1</source><placement><row y='0'/></placement></data>",
         "generic/format/ZTGenFormatRow::fromXML: text() empty", "1|1"},
        {"<data>" + dimensions + "<source>1 1</source><placement/></data>",
         "kelvo/ZTKelFormatData::fromXML: solution empty", "1|1"},
    };
    // Parts are read in the order dimensions, source, placement, solution. With dimensions alone
    // the error names the source and no token is stored; with a source added the error moves on to
    // the placement and 1|1 stays.
    for (auto& c : cases) {
        EXPECT_EQ(read(c.data), c.error) << c.data;
        EXPECT_EQ(joined(data()->getSource()), c.source) << c.data;
    }
}

TEST_F(ZTKelFormatPuzzleTest, HeaderFailureStopsBeforeTheData)
{
    // The document must outlive the node taken from it, because a pugixml node is just a handle
    // into its document.
    pugi::xml_document document;
    puzzle = ZTKelFormatPuzzle::create();
    engine::Result read = puzzle->fromXML(parseXml(document, "<p><data><source>5</source></data></p>"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.status(), engine::Result::Status::missing);
    EXPECT_EQ(read.message(), "generic/format/ZTGenFormatPuzzle::fromXML: header empty");
    // The 5 in the file's source must not turn up here: without a header the data element is not
    // read.
    EXPECT_EQ(data()->getSource()->count(), 0);
}

TEST_F(ZTKelFormatPuzzleTest, TokensReadAsNumbersLikeAtoiClampedToInt)
{
    ASSERT_EQ(read(R"(<data><dimensions width="1" height="1"/>
        <source>+4 -2 x 7y 99999999999 -99999999999</source><placement/><solution/></data>)"),
              "");
    std::vector<int> numbers;
    for (engine::Object* token : *data()->getSource())
        numbers.push_back(static_cast<engine::String*>(token)->intValue());
    // x has no leading digits and gives 0, 7y stops after the 7, and the two eleven-digit numbers
    // end at the limits of int. The lowest int is written as a subtraction because 2147483648
    // itself does not fit in int.
    EXPECT_EQ(numbers, (std::vector<int>{4, -2, 0, 7, 2147483647, -2147483647 - 1}));
}

// A byte above 127 is a letter to every reader, whether the processor's char is signed (x86-64)
// or not (arm64): it ends a number, starts none, and neither splits a token nor is skipped as space.
TEST_F(ZTKelFormatPuzzleTest, BytesAbove127ReadTheSameOnEveryProcessor)
{
    // Counting in int reaches 255 on both kinds of processor; a signed char could not hold 128.
    for (int value = 128; value < 256; ++value) {
        SCOPED_TRACE(value);
        const std::string byte(1, static_cast<char>(value));
        ASSERT_EQ(read("<data><dimensions width=\"3" + byte + "\" height=\"" + byte + "2\"/><source>2" + byte +
                       " " + byte + "3 1</source><placement><row y=\"0\">0 -1" + byte + "1</row></placement>"
                       "<solution>" + byte + " 1" + byte + "</solution></data>"),
                  "");
        EXPECT_EQ(data()->getDimensions()->getWidth(), 3);
        // The byte stands before the 2, so no number starts and the result is 0; skipped as a
        // space it would give 2.
        EXPECT_EQ(data()->getDimensions()->getHeight(), 0);
        std::vector<int> numbers;
        for (const engine::Array* tokens :
             {data()->getSource(), static_cast<ZTGenFormatRow*>(data()->getPlacement()->getRows()->objectAtIndex(0))
                                       ->getCells(),
              data()->getSolution()})
            for (engine::Object* token : *tokens)
                numbers.push_back(static_cast<engine::String*>(token)->intValue());
        // With B for the byte, the source 2B B3 1 gives 2, 0, 1. The row 0 -1B1 gives 0, -1, so it
        // is two tokens and not three. The solution B 1B gives 0, 1.
        EXPECT_EQ(numbers, (std::vector<int>{2, 0, 1, 0, -1, 0, 1}));
    }
}

}  // namespace
