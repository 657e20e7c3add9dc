#include "platform/html_parse.h"

#include <malloc.h>
#include <time.h>

#include <csetjmp>
#include <cstddef>
#include <cstdlib>

namespace {
// The processor time this thread has used. The parse is charged only for its own work, so a busy
// machine (or a run of tests beside it) never makes a page "too slow" that a quiet one reads.
std::chrono::nanoseconds threadTime() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
}  // namespace

// Every block the parser allocates is on record, so an abandoned parse leaves nothing behind and a
// finished tree goes in one sweep. The parser is C and keeps no resources but this memory, so
// leaving it by a long jump out of its allocator is safe; nothing with a destructor lies between.
// The record is a header before each block, chaining it to the others: it costs no allocation of
// its own, and what the blocks hold is counted as they come and go.
struct BoundedHtmlParse::Arena {
    struct alignas(std::max_align_t) Block {
        Block* prev;
        Block* next;
    };
    Block chain{&chain, &chain};
    std::size_t held = 0;   // bytes in live blocks, their headers included
    std::size_t mostHeld = 0;
    std::jmp_buf escape{};
    Outcome outcome = Outcome::Parsed;
    std::chrono::nanoseconds deadline{};   // in the parsing thread's own processor time
    std::function<bool()> keepGoing;
    unsigned calls = 0;

    // Why the parse must stop now, or Parsed when it may go on.
    Outcome verdict(std::size_t size) {
        if (keepGoing && !keepGoing()) return Outcome::Stopped;
        if (held + size + sizeof(Block) > mostHeld) return Outcome::TooBig;
        // The clock is read every few hundred blocks: often enough, as the parser allocates for
        // every tag, and cheap beside the allocation itself.
        if (++calls % 256 == 0 && threadTime() > deadline) return Outcome::TooSlow;
        return Outcome::Parsed;
    }

    void* take(std::size_t size) {
        auto* b = static_cast<Block*>(std::malloc(sizeof(Block) + size));
        if (!b) return nullptr;
        b->prev = &chain;
        b->next = chain.next;
        chain.next->prev = b;
        chain.next = b;
        held += malloc_usable_size(b);
        return b + 1;
    }

    void give(void* p) {
        Block* b = static_cast<Block*>(p) - 1;
        b->prev->next = b->next;
        b->next->prev = b->prev;
        held -= malloc_usable_size(b);
        std::free(b);
    }

    ~Arena() {
        for (Block* b = chain.next; b != &chain;) {
            Block* next = b->next;
            std::free(b);
            b = next;
        }
    }
};

namespace {

void* allocate(void* userdata, size_t size) {
    auto* arena = static_cast<BoundedHtmlParse::Arena*>(userdata);
    BoundedHtmlParse::Outcome why = arena->verdict(size);
    void* p = why == BoundedHtmlParse::Outcome::Parsed ? arena->take(size) : nullptr;
    if (p) return p;
    arena->outcome = why == BoundedHtmlParse::Outcome::Parsed ? BoundedHtmlParse::Outcome::OutOfMemory : why;
    std::longjmp(arena->escape, 1);
}

void release(void* userdata, void* p) {
    if (p) static_cast<BoundedHtmlParse::Arena*>(userdata)->give(p);
}

// Apart, so that nothing of the caller's is live across the jump.
GumboOutput* parse(BoundedHtmlParse::Arena& arena, const std::string& utf8) {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocate;
    options.deallocator = release;
    options.userdata = &arena;
    // The parser's error list is never read, and each entry copies the open elements.
    options.max_errors = 0;
    if (setjmp(arena.escape) != 0) return nullptr;
    return gumbo_parse_with_options(&options, utf8.data(), utf8.size());
}

}  // namespace

BoundedHtmlParse::BoundedHtmlParse(const std::string& utf8, std::chrono::milliseconds timeLimit,
                                   std::size_t memoryLimit, std::function<bool()> keepGoing)
    : arena_(std::make_unique<Arena>()) {
    arena_->deadline = threadTime() + timeLimit;
    arena_->mostHeld = memoryLimit;
    arena_->keepGoing = std::move(keepGoing);
    output_ = parse(*arena_, utf8);
    if (!output_ && arena_->outcome == Outcome::Parsed) arena_->outcome = Outcome::OutOfMemory;
}

// The arena frees what the tree holds; the parser's own destruction would recurse as deep as the
// tree. The allocator keeps freed memory for reuse, which a station reading one page now and then
// never needs: it goes back to the system at once.
BoundedHtmlParse::~BoundedHtmlParse() {
    arena_.reset();
    malloc_trim(0);
}

BoundedHtmlParse::Outcome BoundedHtmlParse::outcome() const { return arena_->outcome; }

const GumboNode* BoundedHtmlParse::root() const { return arena_->outcome == Outcome::Parsed && output_ ? output_->root : nullptr; }
