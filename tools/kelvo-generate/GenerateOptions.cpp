// GenerateOptions: reading the pairs of option and value, each number whole and in its range.
#include "GenerateOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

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
    "  some seeds only at 7 x 7), 7 from about 15 x 15 (surely from 20 x 20), 6 from about\n"
    "  20 x 20 and slowly (a minute at 25 x 25); a grade not reached is an error (status 1).\n"
    "  Shape: --density islands per hundred cells the drawn solution aims at (5 to 40, default\n"
    "  20), --doubles the share of double bridges in percent (0 to 100, default 30), --longest the\n"
    "  longest bridge in cells (2 to 100, default half the longer side, at most 7), --symmetric 1\n"
    "  places the islands in pairs about the centre (default 0). The same options make the same\n"
    "  puzzles.\n"
    "  Exit status: 0 when everything was written, 1 when not, 2 for a usage error.\n";

namespace {

// A decimal number that reads whole (an optional minus sign and digits, nothing else) and lies
// within the bounds.
bool readNumber(const std::string& text, long long low, long long high, long long* value)
{
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos ||
        text.find('-', 1) != std::string::npos || text == "-")
        return false;
    errno = 0;
    char* end = nullptr;
    long long read = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || read < low || read > high)
        return false;
    *value = read;
    return true;
}

template <class Number>
bool readInto(const std::string& key, const std::string& text, long long low, long long high, Number* value,
              std::string* error)
{
    long long read = 0;
    if (!readNumber(text, low, high, &read)) {
        *error = key + " " + text + ": not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    *value = static_cast<Number>(read);
    return true;
}

// "WxH" with both sides whole numbers from 3 to 100.
bool readSize(const std::string& text, int* width, int* height)
{
    const size_t by = text.find('x');
    long long w = 0, h = 0;
    if (by == std::string::npos || !readNumber(text.substr(0, by), 3, 100, &w) || !readNumber(text.substr(by + 1), 3, 100, &h))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

bool readGenerateOptions(int argc, char** argv, GenerateOptions* options, std::string* error)
{
    std::string forOne, forVolume;
    bool sized = false;
    for (int k = 1; k < argc; k += 2) {
        const std::string key = argv[k];
        if (k + 1 >= argc) {
            *error = key + " needs a value";
            return false;
        }
        const std::string value = argv[k + 1];
        bool read = true;
        if (key == "--width" || key == "--height" || key == "--serial" || key == "--out" || key == "--moves")
            forOne = key;
        if (key == "--volume" || key == "--count" || key == "--jobs")
            forVolume = key;
        if (key == "--width") read = readInto(key, value, 3, 100, &options->width, error);
        else if (key == "--height") read = readInto(key, value, 3, 100, &options->height, error);
        else if (key == "--size") {
            sized = true;
            if (!readSize(value, &options->width, &options->height)) {
                *error = "--size " + value + ": not WxH with sides from 3 to 100";
                return false;
            }
        } else if (key == "--seed") read = readInto(key, value, 0, std::numeric_limits<uint32_t>::max(), &options->seed, error);
        else if (key == "--difficulty") read = readInto(key, value, 0, 7, &options->difficulty, error);
        else if (key == "--density") read = readInto(key, value, 5, 40, &options->shape.density, error);
        else if (key == "--doubles") read = readInto(key, value, 0, 100, &options->shape.doubles, error);
        else if (key == "--longest") read = readInto(key, value, 2, 100, &options->shape.longest, error);
        else if (key == "--symmetric") read = readInto(key, value, 0, 1, &options->shape.symmetric, error);
        else if (key == "--count") read = readInto(key, value, 1, 9999, &options->count, error);
        else if (key == "--jobs") read = readInto(key, value, 1, 64, &options->jobs, error);
        else if (key == "--family") options->header.family = value;
        else if (key == "--variant") options->header.variant = value;
        else if (key == "--serial") options->header.serialNumber = value;
        else if (key == "--date") options->header.creationDate = value;
        else if (key == "--name") {
            options->header.name = value;
            options->named = true;
        } else if (key == "--out") options->out = value;
        else if (key == "--moves") options->moves = value;
        else if (key == "--volume") options->volume = value;
        else {
            *error = "unknown option " + key;
            return false;
        }
        if (!read)
            return false;
    }
    if (!forVolume.empty() && !forOne.empty()) {
        *error = forOne + " is for one puzzle, " + forVolume + " for a volume";
        return false;
    }
    if (!forVolume.empty() && (options->volume.empty() || options->count == 0 || !sized)) {
        *error = "a volume needs --volume, --count and --size";
        return false;
    }
    return true;
}
