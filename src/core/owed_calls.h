#pragma once
// What a chain owes EchoLink at its end (a busy listing cleared, a daily disconnect or connect, a
// timed connection's end): calls made in order, each dropped once it has got through. A call that
// fails stays owed together with those after it, and its failure is logged once (the window's
// tickEndsOnFailure); the window's clock settles them again until EchoLink answers, so a retry
// repeats only what failed, never what already got through.
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "core/form.h"

class OwedCalls {
public:
    explicit OwedCalls(Form& form) : form_(form) {}

    // `what` names the chain in the error log.
    void owe(const std::string& what, std::function<void()> call) { calls_.push_back({what, std::move(call)}); }

    // Makes the owed calls in order until one fails; true once nothing is owed any more.
    bool settle() {
        while (!calls_.empty()) {
            if (!form_.tickEndsOnFailure(calls_.front().what, calls_.front().make)) return false;
            calls_.pop_front();
        }
        return true;
    }

    bool empty() const { return calls_.empty(); }
    // A later chain has taken over what is still owed.
    void drop() { calls_.clear(); }

private:
    struct Call {
        std::string what;
        std::function<void()> make;
    };
    Form& form_;
    std::deque<Call> calls_;
};
