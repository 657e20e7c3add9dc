// Peak resident memory of the real-time headless program while it renders the longest beacon
// text its box holds (65,535 characters of words) to the speech file with the real espeak-ng,
// and how long the rendering holds the station.
//
//   speech_memory [--chars N] [--binary PATH]     default 65535 characters, the program built here
//
// The text is beacon set 1's first slot, tested with its Play button; the rendering has ended
// when the transcript shows the file going on the air. Peak memory is the kernel's high-water
// mark (VmHWM) read then, and the start-up's own before the click, for comparison. `--binary`
// runs another build of the program (an earlier one, for a figure before a change).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "headless_child.h"

namespace {

struct Options {
    size_t chars = 65535;
    std::string binary;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--chars") == 0) o.chars = static_cast<size_t>(std::max(1, std::atoi(argv[i + 1])));
        else if (std::strcmp(argv[i], "--binary") == 0) o.binary = argv[i + 1];
    }
    return o;
}

long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string words(size_t chars) {
    const std::string sentence = "The club net meets tonight at eight on the repeater, all stations welcome. ";
    std::string text;
    while (text.size() < chars) text += sentence;
    text.resize(chars);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const auto root = std::filesystem::temp_directory_path() / ("mvsmall-speech-bench-" + std::to_string(getpid()));
    for (const char* sub : {"config", "data"}) std::filesystem::create_directories(root / sub);
    const std::string text = (root / "beacon.txt").string();
    std::ofstream(text) << words(o.chars);
    std::ofstream(root / "config" / "beaconabc.ini") << "[SETTINGS]\nTEXT1=" << text << "\n";

    // A fake output that keeps real time: the figure is the rendering's, not a sound device's.
    setenv("MVSMALL_AUDIO_SINK", "fakesink sync=true", 1);
    const HeadlessChild child = startHeadlessChild(
        {"--headless", "--config", (root / "config").string(), "--data", (root / "data").string()}, {}, o.binary);
    if (!child.started()) return 1;
    FILE* transcript = fdopen(child.output, "r");

    sendLine(child.input, "get Form5.Check1");   // start-up has ended once this is answered
    awaitLine(transcript, "= ");
    const long startup = peakKilobytes(child.pid);
    const auto clicked = std::chrono::steady_clock::now();
    sendLine(child.input, "click Form111.Command61");
    const bool aired = awaitLine(transcript, " PLAY ");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
    const long peak = peakKilobytes(child.pid);
    const auto wav = root / "config" / "Text_To_Wav.wav";
    std::error_code ec;
    const auto wavBytes = std::filesystem::file_size(wav, ec);
    sendLine(child.input, "quit");
    close(child.input);
    awaitLine(transcript, " EXIT");
    fclose(transcript);
    int status = 0;
    waitpid(child.pid, &status, 0);
    std::filesystem::remove_all(root, ec);

    if (!aired) {
        std::printf("speech.peak                   (the rendering did not go on the air)\n");
        return 1;
    }
    std::printf("speech: a beacon text of %zu characters rendered in %.1f s wall to a %.1f MiB speech file\n", o.chars,
                seconds, static_cast<double>(ec ? 0 : wavBytes) / (1024 * 1024));
    std::printf("speech.peak_after_startup     %10.1f MiB\n", startup / 1024.0);
    std::printf("speech.peak_rendering         %10.1f MiB\n", peak / 1024.0);
    return 0;
}
