// ZTAppUtils: static utilities for the whole core: the token lists of the XML documents, and
// (through the host's utility class) the product family name, the per-puzzle data directory,
// device facts, localised texts and toasts; the memory queries read the system configuration.
// Deferred calls run as actions of the engine, so they follow its clock.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"
#include "engine/scene/Action.h"

class ZTAppUtils {
public:
    // The product family name from the host, cached on the first success; none while the host
    // cannot tell one fit to name a directory (the host is asked again on the next call).
    static engine::String* getFamilyName();
    // The tag of every log line: the family name, or a fixed tag while there is none.
    static const char* getLogTag();

    // The puzzle id of a puzzle file: its family, variant and serial number run together. Fails,
    // and gives the empty id, when a part is longer than 100 characters.
    static engine::Result composePuzzleId(const std::string& family, const std::string& variant,
                                          const std::string& serialNumber, std::string* id);
    // The data directory of a puzzle id under a writable directory (as the engine reports it, with
    // its trailing separator) and a family name: "<writable><family>/puzzles/<volume>/<id>", where
    // <volume> is the id less its last two characters (the whole id when shorter), so the puzzles
    // of one volume share a folder. Fails, giving nothing, when the id could name a place outside
    // it: empty, ".", "..", or holding a path separator or a NUL. Logs nothing.
    static engine::Result dataDirUnder(const std::string& writable, const std::string& family,
                                       const std::string& puzzleId, std::string* dir);
    // The same under the engine's writable directory and the host's family name; logs why it fails
    // (also when there is no family name).
    static engine::Result getDataDir(const std::string& puzzleId, std::string* dir);

    // Device facts from the host; the fallback when the host cannot answer.
    static float getDeviceDensity();
    // The host's device size as (shorter side, longer side): always portrait; (0, 0) when missing.
    static engine::SizeF getDeviceSize();
    static bool isDeviceTablet();
    static bool isRunningOnPCPlatform();

    // The host's text for a key, a new autoreleased string; none when the host has none.
    static engine::String* getLocalizedString(const std::string& key);
    // The same; the comment is for translators only.
    static engine::String* getLocalizedString(const std::string& key, const std::string& comment);
    // Shows the text briefly; an empty text asks nothing of the host.
    static void toastMessage(const std::string& text);

    // Calls the method on the target after delay seconds of the engine's frames. A tag other
    // than 0 lets cancelPerformSelector stop the call. The target (and the object) stay alive
    // until the call has run or was cancelled.
    template <class T>
    static void performSelector(T* target, void (T::*method)(), float delay, int tag)
    {
        if (target && method)
            runDeferred(engine::CallBack::create(target, method), delay, tag);
    }
    // The same for a method that receives the object.
    template <class T>
    static void performSelector(T* target, void (T::*method)(engine::Object*), float delay, engine::Object* object,
                                int tag)
    {
        if (target && method)
            runDeferred(engine::CallBack::create(target, method, object), delay, tag);
    }
    // Stops the first pending call with the tag; 0 stops nothing.
    static void cancelPerformSelector(int tag);

    // Physical memory in bytes, free and total; 0 when the system cannot tell.
    static int64_t getFreeSystemMemory();
    static int64_t getTotalSystemMemory();

    // Splits on every occurrence of the one-character separator; empty pieces are dropped.
    // A new autoreleased array of string objects.
    static engine::Array* stringComponentsSeparatedByString(const std::string& text, const std::string& separator);
    static engine::Array* stringComponentsSeparatedByString(const engine::String* text, const std::string& separator);
    // Joins string objects as they are and integer objects in decimal; none gives the empty text.
    static engine::String* arrayComponentsJoinedByString(const engine::Array* array, const std::string& separator);

private:
    static void runDeferred(engine::CallBack* call, float delay, int tag);
};
