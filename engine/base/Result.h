// Result: the answer of every operation that can fail: a status, the first reason as text, and
// true when it worked. Nothing throws; an operation returns one and its caller looks at it (the
// compiler warns when it does not). Standard library only.
#pragma once

#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Result {
public:
    enum class Status {
        ok,
        missing,     // a required element or attribute is absent
        notFound,    // there is no file at the path
        tooLarge,    // the file is larger than the reader accepts
        readError,   // the file is there but could not be read
        writeError,  // the file could not be written
        parseError,  // the text is no well-formed document
        invalid,     // a value outside what is accepted: an option, a puzzle's data, an id
    };

    // Success.
    Result() = default;
    static Result success() { return Result(); }
    // A failure with its reason; the message may be empty where no reason is defined.
    static Result failure(Status status, std::string message) { return Result(status, std::move(message)); }

    explicit operator bool() const { return status_ == Status::ok; }
    Status status() const { return status_; }
    // The reason of a failure; empty for success.
    const std::string& message() const { return message_; }

private:
    // A failure never carries the status of success.
    Result(Status status, std::string message)
        : status_(status == Status::ok ? Status::invalid : status), message_(std::move(message))
    {
    }

    Status status_ = Status::ok;
    std::string message_;
};

}  // namespace engine
