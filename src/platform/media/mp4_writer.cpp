/*
 * Passes pictures and sound from the caller to an encoding thread through one bounded queue, in
 * the order they were committed. The state only moves forward: Open accepts items, Finishing
 * encodes what is still queued, and Stopped abandons it. An exception on the thread is stored and
 * stops the queue, and Finish rethrows it to its caller after joining.
 */
#include "platform/media/mp4_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/mp4_encoder.h"

namespace Mirrorling {
namespace {

// Bounds the memory held by pictures: eight RGBA pictures of 1920x1080 take about 66 MB. Sound
// counts only towards the larger limit.
constexpr int kMaxQueuedFrames = 8;
constexpr size_t kMaxQueuedItems = 256;

/// A picture or a run of samples.
struct Item {
    std::shared_ptr<const Bitmap> picture;
    std::vector<float> samples;
    std::int64_t timestamp = 0;
};

}  // namespace

struct Mp4Writer::Queue {
    enum class State { Open, Finishing, Stopped };

    Queue(std::string path, const Mp4Format& format) : encoder(std::make_unique<Mp4Encoder>(std::move(path), format)) {}

    void Push(Item item) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] {
            // A change of state must also end the wait, or a caller facing a full queue would hang
            // once the thread has failed. Its item is then dropped without an error.
            return state != State::Open ||
                   (items.size() < kMaxQueuedItems && (!item.picture || frames < kMaxQueuedFrames));
        });
        if (state != State::Open) return;
        frames += item.picture != nullptr;
        items.push_back(std::move(item));
        changed.notify_all();
    }

    /// False once there is nothing more to encode.
    bool Pop(Item& item) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return state != State::Open || !items.empty(); });
        if (state == State::Stopped || items.empty()) return false;
        item = std::move(items.front());
        items.pop_front();
        frames -= item.picture != nullptr;
        changed.notify_all();
        return true;
    }

    void Advance(State next) {
        const std::lock_guard lock(mutex);
        // Relies on the order of the enumerators: Finishing cannot undo a Stopped set by a
        // failure.
        state = std::max(state, next);
        changed.notify_all();
    }

    void Encode() {
        try {
            for (Item item; Pop(item);) {
                if (item.picture) {
                    encoder->AddFrame(*item.picture, item.timestamp);
                } else {
                    encoder->AddSamples(item.samples, item.timestamp);
                }
            }
        } catch (...) {
            failure = std::current_exception();
            Advance(State::Stopped);
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> items;
    int frames = 0;
    State state = State::Open;

    // These two belong to the thread until it is joined.
    std::unique_ptr<Mp4Encoder> encoder;
    std::exception_ptr failure;
    // Must stay the last member, because the thread starts at once and uses all those above.
    std::thread thread{&Queue::Encode, this};
};

Mp4Writer::Mp4Writer(std::string path, const Mp4Format& format)
    : _queue(std::make_unique<Queue>(std::move(path), format)) {}

Mp4Writer::~Mp4Writer() {
    // After Finish the thread is already joined, and this has no effect.
    _queue->Advance(Queue::State::Stopped);
    if (_queue->thread.joinable()) _queue->thread.join();
}

void Mp4Writer::CommitFrame(std::shared_ptr<const Bitmap> picture, std::int64_t timestamp) {
    if (picture && !picture->IsEmpty()) _queue->Push({.picture = std::move(picture), .timestamp = timestamp});
}

bool Mp4Writer::HasRoom() const {
    const std::lock_guard lock(_queue->mutex);
    return _queue->frames < kMaxQueuedFrames;
}

void Mp4Writer::CommitSamples(std::span<const float> samples, std::int64_t timestamp) {
    if (!samples.empty()) _queue->Push({.samples = {samples.begin(), samples.end()}, .timestamp = timestamp});
}

std::string Mp4Writer::Finish() {
    if (!_queue->thread.joinable()) throw MediaError("The recording is already finished");
    _queue->Advance(Queue::State::Finishing);
    _queue->thread.join();
    // Held locally so that the encoder, and with it any partial file, is gone when this returns or
    // throws, not only when the writer is destroyed.
    const auto encoder = std::move(_queue->encoder);
    if (_queue->failure) std::rethrow_exception(_queue->failure);
    return encoder->Finish();
}

}  // namespace Mirrorling
