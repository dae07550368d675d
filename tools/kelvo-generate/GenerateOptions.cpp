// GenerateOptions: kelvo-generate's options on the tools' shared reader, and the rules between them.
#include "GenerateOptions.h"

#include <initializer_list>
#include <limits>

#include "ToolOptions.h"

// The ranges quoted here repeat the limits registered in readGenerateOptions, such as 3 to 100 for
// a side and 1 to 64 for --jobs; a limit has to be changed in both places.
const char* const generateUsage =
    "usage: kelvo-generate [--size WxH | --width W --height H] [--difficulty D] [--seed S]\n"
    "       [--serial N] [--name TEXT] [--family F] [--variant V] [--date D] [--out FILE]\n"
    "       [--moves FILE] [SHAPE]\n"
    "   or: kelvo-generate --volume DIR --count N --size WxH [--difficulty D] [--seed S]\n"
    "       [--jobs N] [--name PREFIX] [--family F] [--variant V] [--date D] [SHAPE]\n"
    "  SHAPE: [--density P] [--doubles P] [--longest L] [--symmetric 0|1]\n"
    "  One puzzle: a puzzle file of W x H (3 to 100 each) whose solution the solver proved unique\n"
    "  (to --out or standard output), and the console moves that solve it (--moves).\n"
    "  A volume: DIR gets N puzzles (1 to 9999) as DIR/<id>.pzf.xml, each proved unique, checked as\n"
    "  the core opens it and graded, where the id is family, variant and serial number run together\n"
    "  and the serial number is <W>x<H>-<D>-<S>-<index from 001>; then DIR/order.txt, written last\n"
    "  (an earlier one is removed first, so a folder without it holds no finished volume), lists\n"
    "  the ids one a line in the volume's order. --jobs N generates on N threads (1 to 64); the\n"
    "  volume is the same byte for byte whatever N. Puzzles are named \"PREFIX <index>\"; by\n"
    "  default PREFIX is the name of the grade measured and the size.\n"
    "  --difficulty D asks for a grade, 1 Ultra easy to 7 Very hard (0, the default: any); the\n"
    "  header gives the grade the solver measured, always. Grades 1 to 5 from 7 x 7 up (5 on\n"
    "  some seeds only at 7 x 7), 7 from about 12 x 12 (surely from 15 x 15), 6 from about\n"
    "  15 x 15 (surely from 20 x 20) and slowly, some 6 s a puzzle; a grade not reached is an\n"
    "  error (status 1).\n"
    "  Shape: --density islands per hundred cells the drawn solution aims at (5 to 40, default\n"
    "  20), --doubles the share of double bridges in percent (0 to 100, default 30), --longest the\n"
    "  longest bridge in cells (2 to 100, default half the longer side, at most 7), --symmetric 1\n"
    "  places the islands in pairs about the centre (default 0). The same options make the same\n"
    "  puzzles.\n"
    "  Exit status: 0 when everything was written, 1 when not, 2 for a usage error.\n";

// Registers the options, reads the arguments, then checks the rules that span several options. A
// failure can leave *options partly filled, so its values count only after success.
engine::Result readGenerateOptions(int argc, char** argv, GenerateOptions* options)
{
    ToolOptions reader;
    // --width, --height and --size write to the same two fields, so when they are mixed the one
    // read last stands.
    reader.number("--width", 3, 100, &options->width);
    reader.number("--height", 3, 100, &options->height);
    reader.size("--size", 3, 100, &options->width, &options->height);
    // The limit is the largest 32-bit unsigned number, 4294967295; the reader compares in 64 bits,
    // so a larger seed is refused and not cut down.
    reader.number("--seed", 0, std::numeric_limits<uint32_t>::max(), &options->seed);
    reader.number("--difficulty", 0, 7, &options->difficulty);
    reader.number("--density", 5, 40, &options->shape.density);
    reader.number("--doubles", 0, 100, &options->shape.doubles);
    reader.number("--longest", 2, 100, &options->shape.longest);
    // A number and not a flag, so it needs a value and 0 can be given outright.
    reader.number("--symmetric", 0, 1, &options->shape.symmetric);
    reader.number("--count", 1, 9999, &options->count);
    reader.number("--jobs", 1, 64, &options->jobs);
    reader.text("--family", &options->header.family);
    reader.text("--variant", &options->header.variant);
    reader.text("--serial", &options->header.serialNumber);
    reader.text("--date", &options->header.creationDate);
    reader.text("--name", &options->header.name);
    reader.text("--out", &options->out);
    reader.text("--moves", &options->moves);
    reader.text("--volume", &options->volume);
    if (engine::Result read = reader.read(argc, argv); !read)
        return read;
    // Kept apart from the name itself, because an empty text given on purpose can't be told from
    // no name by looking at the text.
    options->named = reader.given("--name");
    // The first of the options given, or none.
    auto firstGiven = [&reader](std::initializer_list<const char*> names) {
        // The order of the list, not of the command line, decides which option an error names.
        for (const char* name : names)
            if (reader.given(name))
                return std::string(name);
        return std::string();
    };
    // --size and --name are in neither list because both ways of working accept them.
    const std::string forOne = firstGiven({"--width", "--height", "--serial", "--out", "--moves"});
    const std::string forVolume = firstGiven({"--volume", "--count", "--jobs"});
    // "--out a.xml --jobs 4" stops here with "--out is for one puzzle, --jobs for a volume". This
    // comes before the completeness test, so a mixed command line hears about the mix first.
    if (!forVolume.empty() && !forOne.empty())
        return ToolOptions::usageError(forOne + " is for one puzzle, " + forVolume + " for a volume");
    // One volume option calls for the full set: "--count 5" alone fails on the empty volume.
    // --size is asked for by given, since the width and height fields don't show which option set
    // them.
    if (!forVolume.empty() && (options->volume.empty() || options->count == 0 || !reader.given("--size")))
        return ToolOptions::usageError("a volume needs --volume, --count and --size");
    return engine::Result::success();
}
