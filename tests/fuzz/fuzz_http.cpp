// A reply read whole and the same reply read in pieces give the same status,
// headers, body and verdict on each way its connection may end; a completed
// head is never an interim reply's, a body said to be complete is exactly its
// announced length, a refused head gives nothing, and a reset or a failure
// completes only a body whole by its length, which every ending completes.
// The input's first
// byte says how many of the next bytes are piece sizes (0 to 255, taken in
// turn; none: one byte at a time); the rest is the reply.
#include "platform/http.h"
#include "tests/fuzz/fuzzcheck.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Result {
    bool headComplete, headTooLong, headInvalid, bodyComplete, lengthInvalid;
    bool completesClosed, completesReset, completesFailed;
    int status;
    HttpHeaders headers;
    qint64 bodySize, contentLength;
    QByteArray body;
    bool operator==(const Result&) const = default;
};

template <typename Pieces>
Result readIn(Pieces pieces)
{
    HttpReplyReader reader;
    QByteArray body;
    pieces([&](const QByteArray& piece) { body += reader.Feed(piece); });
    return {reader.HeadComplete(), reader.HeadTooLong(), reader.HeadInvalid(), reader.BodyComplete(), reader.LengthInvalid(),
            reader.Completes(HttpEnding::closed), reader.Completes(HttpEnding::reset), reader.Completes(HttpEnding::failed),
            reader.Status(), reader.Headers(), reader.BodySize(), reader.ContentLength(), body};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t sizeCount = std::min<size_t>(data[0] % 8, size - 1);
    const uint8_t* sizes = data + 1;
    const QByteArray reply(reinterpret_cast<const char*>(sizes + sizeCount), qsizetype(size - 1 - sizeCount));

    const Result whole = readIn([&](auto feed) { feed(reply); });
    const Result pieces = readIn([&](auto feed) {
        qsizetype at = 0;
        // Sizes that are all 0 would never get through: after as many
        // pieces as the input has bytes, the rest comes in one piece.
        for (size_t n = 0; at < reply.size() && n < size; ++n) {
            const qsizetype length = sizeCount ? sizes[n % sizeCount] : 1;
            feed(reply.mid(at, length));
            at += length;
        }
        feed(reply.mid(at));
    });
    FUZZ_CHECK(whole == pieces);
    FUZZ_CHECK(whole.bodySize == whole.body.size());
    FUZZ_CHECK(!whole.headComplete || whole.status < 100 || whole.status > 199);
    FUZZ_CHECK(!whole.bodyComplete || whole.bodySize == whole.contentLength);
    FUZZ_CHECK(!whole.lengthInvalid || HttpContentLength(whole.headers) == kHttpLengthInvalid);
    // Only a body whole by its length outlives a reset or a failure, and
    // every ending completes it.
    FUZZ_CHECK(whole.completesReset == whole.bodyComplete && whole.completesFailed == whole.bodyComplete);
    FUZZ_CHECK(!whole.bodyComplete || whole.completesClosed);
    // A close before the announced body is in, or a reply that cannot be
    // read, completes nothing.
    FUZZ_CHECK(!whole.completesClosed
               || (!whole.headInvalid && !whole.lengthInvalid && (!whole.headComplete || whole.contentLength < 0 || whole.bodyComplete)));
    // A head refused as a whole gives nothing: no head, no body.
    FUZZ_CHECK(!whole.headInvalid || (!whole.headComplete && !whole.headTooLong && whole.status == 0
                                      && whole.headers.isEmpty() && whole.body.isEmpty()));
    // A completed head holds no folded line: every one joined its header.
    for (const auto& [name, value] : whole.headers)
        FUZZ_CHECK(!name.startsWith(' ') && !name.startsWith('\t') && !value.contains('\n') && !value.contains('\r'));
    return 0;
}
