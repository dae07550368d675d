// The draw stream: recording, and the comparison of two frames' streams.
#include "engine/render/DrawStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Beyond this many items left in the middle of both streams, matching them costs more than
// the damage it could spare: the middle is damaged as one.
constexpr size_t kMatchedItemsAtMost = 8192;

uint64_t hashBytes(const void* data, size_t size, uint64_t hash)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

}  // namespace

PixelRect PixelRect::united(const PixelRect& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return PixelRect{std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                     std::max(top, other.top)};
}

PixelRect PixelRect::intersection(const PixelRect& other) const
{
    PixelRect result{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                     std::min(top, other.top)};
    return result.isEmpty() ? PixelRect{} : result;
}

bool DrawState::operator==(const DrawState& other) const
{
    return kind == other.kind && texture == other.texture && textureRevision == other.textureRevision &&
           program == other.program && programObject == other.programObject && blend == other.blend &&
           projection == other.projection;
}

void DrawStream::clear()
{
    batches_.clear();
    items_.clear();
    quads_.clear();
    colors_.clear();
}

void DrawStream::openBatch(const DrawState& state, Texture2D* texture, GLProgram* program)
{
    batches_.push_back(DrawBatch{state, texture, program, items_.size(), items_.size()});
}

void DrawStream::closeBatch(BlendFunc drawn)
{
    if (batches_.empty())
        return;
    batches_.back().state.blend = drawn;
    batches_.back().endItem = items_.size();
}

void DrawStream::addQuad(const QuadVertex (&corners)[4], const PixelRect& bounds)
{
    items_.push_back(DrawItem{batches_.size() - 1, quads_.size(), 4, bounds});
    quads_.insert(quads_.end(), std::begin(corners), std::end(corners));
}

void DrawStream::addColored(const ColorVertex* vertices, size_t count, const PixelRect& bounds)
{
    items_.push_back(DrawItem{batches_.size() - 1, colors_.size(), count, bounds});
    colors_.insert(colors_.end(), vertices, vertices + count);
}

const QuadVertex* DrawStream::quadVertices(const DrawBatch& batch) const
{
    return batch.firstItem < batch.endItem ? quadVertices(items_[batch.firstItem]) : nullptr;
}

const ColorVertex* DrawStream::colorVertices(const DrawBatch& batch) const
{
    return batch.firstItem < batch.endItem ? colorVertices(items_[batch.firstItem]) : nullptr;
}

size_t DrawStream::vertexCount(const DrawBatch& batch) const
{
    if (batch.firstItem >= batch.endItem)
        return 0;
    const DrawItem& last = items_[batch.endItem - 1];
    return last.firstVertex + last.vertexCount - items_[batch.firstItem].firstVertex;
}

void DrawStream::releaseTextures()
{
    for (DrawBatch& batch : batches_)
        batch.texture = nullptr;
}

bool DrawStream::sameItem(size_t mine, const DrawStream& other, size_t theirs) const
{
    const DrawItem& a = items_[mine];
    const DrawItem& b = other.items_[theirs];
    const DrawState& state = batches_[a.batch].state;
    if (a.vertexCount != b.vertexCount || !(state == other.batches_[b.batch].state))
        return false;
    if (state.kind == BatchKind::Quads)
        return std::memcmp(quadVertices(a), other.quadVertices(b), a.vertexCount * sizeof(QuadVertex)) == 0;
    return std::memcmp(colorVertices(a), other.colorVertices(b), a.vertexCount * sizeof(ColorVertex)) == 0;
}

bool DrawStream::sameItems(size_t mine, const DrawStream& other, size_t theirs, size_t count) const
{
    // The items of one kind in a run of the stream lie one after the other in its vertices: two
    // comparisons, one of quads and one of coloured vertices, cover them all.
    struct Span {
        size_t mine = 0, theirs = 0, count = 0;
    } quads, colors;
    size_t myBatch = batches_.size(), theirBatch = other.batches_.size();
    for (size_t k = 0; k < count; ++k) {
        const DrawItem& a = items_[mine + k];
        const DrawItem& b = other.items_[theirs + k];
        if (a.vertexCount != b.vertexCount)
            return false;
        if (a.batch != myBatch || b.batch != theirBatch) {
            if (!(batches_[a.batch].state == other.batches_[b.batch].state))
                return false;
            myBatch = a.batch;
            theirBatch = b.batch;
        }
        Span& span = batches_[a.batch].state.kind == BatchKind::Quads ? quads : colors;
        if (span.count == 0) {
            span.mine = a.firstVertex;
            span.theirs = b.firstVertex;
        }
        span.count += a.vertexCount;
    }
    return (quads.count == 0 || std::memcmp(&quads_[quads.mine], &other.quads_[quads.theirs],
                                            quads.count * sizeof(QuadVertex)) == 0) &&
           (colors.count == 0 || std::memcmp(&colors_[colors.mine], &other.colors_[colors.theirs],
                                             colors.count * sizeof(ColorVertex)) == 0);
}

uint64_t DrawStream::itemHash(size_t item) const
{
    const DrawItem& entry = items_[item];
    auto kind = static_cast<uint64_t>(batches_[entry.batch].state.kind);
    uint64_t seed = 0xcbf29ce484222325ull ^ kind;
    if (batches_[entry.batch].state.kind == BatchKind::Quads)
        return hashBytes(quadVertices(entry), entry.vertexCount * sizeof(QuadVertex), seed);
    return hashBytes(colorVertices(entry), entry.vertexCount * sizeof(ColorVertex), seed);
}

// A pixel outside every item left unmatched is touched by the matched items alone, which both
// streams draw in the same order with the same state: it comes out the same. The items kept
// are a common prefix and suffix and, between them, a common subsequence found greedily (each
// item of this stream matched to the first equal one left in the other).
std::vector<PixelRect> DrawStream::damageSince(const DrawStream& before) const
{
    size_t mine = items_.size(), theirs = before.items_.size();
    // The common prefix and suffix grow by runs that double while they match; the first that
    // does not is halved down to the item that differs. Few comparisons, each stopping at the
    // first difference.
    auto grow = [](size_t room, auto same) {
        size_t length = 0;
        bool narrowing = false;
        for (size_t run = 64; length < room;) {
            size_t count = std::min(run, room - length);
            if (same(length, count)) {
                length += count;
                run = narrowing ? run : run * 2;
            } else if (count == 1) {
                break;
            } else {
                narrowing = true;
                run = count / 2;
            }
        }
        return length;
    };
    size_t prefix = grow(std::min(mine, theirs), [&](size_t done, size_t count) {
        return sameItems(done, before, done, count);
    });
    size_t suffix = grow(std::min(mine, theirs) - prefix, [&](size_t done, size_t count) {
        return sameItems(mine - done - count, before, theirs - done - count, count);
    });
    size_t myEnd = mine - suffix, theirEnd = theirs - suffix;
    std::vector<PixelRect> damage;
    if (myEnd - prefix + theirEnd - prefix > kMatchedItemsAtMost) {
        PixelRect all;
        for (size_t i = prefix; i < myEnd; ++i)
            all = all.united(items_[i].bounds);
        for (size_t i = prefix; i < theirEnd; ++i)
            all = all.united(before.items_[i].bounds);
        if (!all.isEmpty())
            damage.push_back(all);
        return damage;
    }
    std::vector<std::pair<uint64_t, size_t>> earlier;
    earlier.reserve(theirEnd - prefix);
    for (size_t i = prefix; i < theirEnd; ++i)
        earlier.emplace_back(before.itemHash(i), i);
    std::sort(earlier.begin(), earlier.end());
    size_t next = prefix;  // the first item of the other stream not yet matched or passed
    for (size_t i = prefix; i < myEnd; ++i) {
        uint64_t hash = itemHash(i);
        auto candidate = std::lower_bound(earlier.begin(), earlier.end(), std::make_pair(hash, next));
        for (; candidate != earlier.end() && candidate->first == hash; ++candidate)
            if (sameItem(i, before, candidate->second))
                break;
        if (candidate == earlier.end() || candidate->first != hash) {
            damage.push_back(items_[i].bounds);
            continue;
        }
        for (; next < candidate->second; ++next)
            damage.push_back(before.items_[next].bounds);
        ++next;
    }
    for (; next < theirEnd; ++next)
        damage.push_back(before.items_[next].bounds);
    damage.erase(std::remove_if(damage.begin(), damage.end(), [](const PixelRect& r) { return r.isEmpty(); }),
                 damage.end());
    return damage;
}

std::vector<PixelRect> mergeDamage(std::vector<PixelRect> damage, size_t count)
{
    // Each rectangle joins the merged one it grows least, when that adds no more than a strip of
    // pixels (or when there is no room for another); then overlapping ones are joined.
    constexpr long long kSlack = 16 * 16;
    std::vector<PixelRect> merged;
    for (const PixelRect& rect : damage) {
        size_t best = merged.size();
        long long bestGrowth = 0;
        for (size_t i = 0; i < merged.size(); ++i) {
            long long growth = merged[i].united(rect).area() - merged[i].area();
            if (best == merged.size() || growth < bestGrowth) {
                best = i;
                bestGrowth = growth;
            }
        }
        if (best < merged.size() && (bestGrowth <= rect.area() + kSlack || merged.size() >= count))
            merged[best] = merged[best].united(rect);
        else
            merged.push_back(rect);
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < merged.size() && !joined; ++i)
            for (size_t j = i + 1; j < merged.size() && !joined; ++j)
                if (merged[i].intersects(merged[j])) {
                    merged[i] = merged[i].united(merged[j]);
                    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
    }
    return merged;
}

}  // namespace engine
