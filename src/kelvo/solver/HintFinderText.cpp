// HintFinder: a step in the player's words. Islands are named by their number and place, rows
// and columns counted from 1 at the top left, as the player sees the board. C++ standard library
// only.
#include "kelvo/solver/HintFinder.h"

namespace {

// "one bridge", "two bridges"; "at least" where the step leaves more open.
std::string amount(int lo, int hi)
{
    // The words follow the lower bound alone, and the upper one only decides the prefix: bounds 1
    // and 2 give "at least one bridge", bounds 2 and 2 give "two bridges".
    const std::string count = lo == 0 ? "no bridge" : lo == 1 ? "one bridge" : lo == 2 ? "two bridges" : std::to_string(lo) + " bridges";
    return lo < hi ? "at least " + count : count;
}

// "two", "three", "four": an island has at most four neighbours.
std::string count(int number)
{
    const char* const words[] = {"no", "one", "two", "three", "four"};
    return number >= 0 && number <= 4 ? words[number] : std::to_string(number);
}

// Only a first letter from a to z changes, and an empty text comes back as it is. The texts of
// describe begin with "the", so this is what lets one open a sentence.
std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

// The index goes into islands_ unchecked, so it must be a real island and not the -1 of an unset
// field. Places are stored from 0: number 3 at row 0, column 2 reads "the 3 in row 1, column 3".
std::string HintFinder::describe(int island) const
{
    const Island& place = islands_[island];
    return "the " + std::to_string(place.number) + " in row " + std::to_string(place.row + 1) + ", column " +
           std::to_string(place.col + 1);
}

// Equal bounds keep "at least" out, for sentences that state an exact value.
std::string HintFinder::bridges(int count) const
{
    return amount(count, count);
}

std::string HintFinder::text(const HintStep& step) const
{
    using Kind = HintStep::Kind;
    if (step.kind == Kind::none)
        return std::string();
    // This kind and none have to leave before the lines below, which look up an island and a
    // candidate that such a step need not have.
    if (step.kind == Kind::noSolution)
        return "There is no solution from here";
    const int x = step.island;
    const int y = otherEnd(step.candidate, x);
    const std::string island = capitalised(describe(x));
    // Shared ending of the count rules; "it" refers to island x, so the sentence before it has to
    // be about x.
    const std::string needs = ", so it needs " + amount(step.lo, step.hi) + " to " + describe(y);
    const std::string pair = describe(x) + " and " + describe(y);
    switch (step.kind) {
    case Kind::wrongBridge: {
        const std::string ends = describe(candidates_[step.candidate].a) + " and " + describe(candidates_[step.candidate].b);
        if (step.lo == 0)
            return "The bridge between " + ends + " is not part of the solution";
        // Zero was answered above, so with values up to 2 this means 2 built where the solution
        // has 1.
        if (step.tried == step.lo + 1)
            return "The double bridge between " + ends + " has one bridge too many: the solution has a single one";
        return "The bridges between " + ends + " are too many: the solution has " + bridges(step.lo);
    }
    case Kind::exact:
        // A single neighbour gets its own sentence for the singular; 0 neighbours falls through to
        // the general wording.
        if (step.neighbours == 1)
            return island + " has only one neighbour, so it needs two bridges to it: to " + describe(y);
        if (step.neighbours > 1)
            return island + " has only " + count(step.neighbours) + " neighbours, so it needs two bridges to each, " +
                   "to " + describe(y) + " too";
        return island + " can reach its number only with every bridge it can still get" + needs;
    case Kind::full:
        return capitalised(describe(step.blocker)) + " can take no more bridges, and " + describe(x) +
               " can reach its number only with every bridge it can still get" + needs;
    case Kind::crossing:
        // Two different neighbours are named here: the far end of the cause cannot be joined, and
        // the ending then names the far end of the settled candidate.
        return island + " cannot join " + describe(otherEnd(step.cause, x)) + " without crossing a bridge" + needs;
    case Kind::partial:
        return island + " cannot reach its number without " + bridges(step.lo) + " to " + describe(y);
    case Kind::reachable:
        return "Without a bridge between " + pair +
               ", the islands on either side could never reach each other, so there must be at least one";
    case Kind::closedGroup:
        // Ruling out 2 still leaves a single bridge possible, while ruling out 1 means no join at
        // all, so the wording depends on the value tried.
        return island + (step.tried >= 2 ? " cannot have two bridges to " : " cannot join ") +
               describe(otherEnd(step.cause, x)) + ": they would be cut off from the rest" + needs;
    case Kind::trial: {
        const Candidate& tried = candidates_[step.cause];
        // When the candidate tried is also the one settled, its two islands have just been named
        // and "they" is enough; otherwise the ending must name both ends of the other candidate.
        const std::string outcome = step.cause == step.candidate
                                        ? ", so they need " + amount(step.lo, step.hi)
                                        : ", so " + describe(x) + " needs " + amount(step.lo, step.hi) + " to " + describe(y);
        return "Try it: with " + bridges(step.tried) + " between " + describe(tried.a) + " and " + describe(tried.b) +
               " the board cannot be finished" + outcome;
    }
    case Kind::solution:
        return "No simple reasoning settles a bridge here; the solution has " + bridges(step.lo) + " between " + pair;
    default:
        return std::string();
    }
}
