/*
 * Synthesizes a clip's samples at its first start and hands them to the page under the clip's
 * name; later starts send only that name and a fresh voice number, which stop() uses to end that
 * one sound.
 */
#include "platform/web/PageAudio.h"

#include "platform/Clip.h"
#include "platform/ClipSynth.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// The pointer counts bytes and HEAPF32 counts four-byte floats, hence the shift by 2. The subarray
// is a view of memory that start() frees soon after the call.
EM_JS(void, page_add_clip, (const char* name, const float* samples, int count, int rate), {
    Module.page.addClip(UTF8ToString(name), HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, page_play_clip, (const char* name, double voice), { Module.page.playClip(UTF8ToString(name), voice); });
EM_JS(void, page_stop_voice, (double voice), { Module.page.stopVoice(voice); });

}  // namespace

VoiceId PageAudio::start(const Clip& clip) {
    if (!handedOver_.count(clip.name)) {
        const std::vector<float> samples = synthesizeClip(clip.recipe, kSampleRate);
        page_add_clip(clip.name.c_str(), samples.data(), int(samples.size()), kSampleRate);
        handedOver_.emplace(clip.name);
    }
    page_play_clip(clip.name.c_str(), double(++last_));
    return last_;
}

void PageAudio::stop(VoiceId voice) { page_stop_voice(double(voice)); }

}  // namespace engine
