// The plug-ins in a real DAW: Ardour's scanners accept both, and a headless Ardour session renders Halvane (VST3)
// to WAV files that are judged here, the session's exit status with them. Runs when Ardour 7 is installed;
// HALVANE_REQUIRE_ARDOUR=1 makes its absence a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path ardourLibraries = "/usr/lib/ardour7";
const fs::path luaSession = "/usr/bin/ardour7-lua";
constexpr int sampleRate = 48000;
constexpr int signalSeconds = 1; // the test signal's length; the renders run on for two more

std::string readText (const fs::path& file)
{
    std::ifstream in (file);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** Interleaved stereo samples of a 32-bit float WAV file; empty when it is not one. */
std::vector<float> readFloatWav (const fs::path& file)
{
    const auto bytes = readText (file);
    auto word = [&] (size_t at)
    {
        std::uint32_t v = 0;
        std::memcpy (&v, bytes.data() + at, 4);
        return v;
    };
    bool isStereoFloat = false;

    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const auto id = bytes.substr (at, 4);
        const auto size = (size_t) word (at + 4);
        if (id == "fmt ")
            isStereoFloat = (word (at + 8) & 0xffff) == 3 && (word (at + 8) >> 16) == 2 && word (at + 12) == sampleRate;
        if (id == "data" && isStereoFloat && at + 8 + size <= bytes.size())
        {
            std::vector<float> samples (size / 4);
            std::memcpy (samples.data(), bytes.data() + at + 8, samples.size() * 4);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

/** The value for Ardour's ARDOUR_FPU_FLAGS that keeps the session off Ardour 7's AVX-512 routines, or empty where
    the processor is not an x86 one.

    Ardour 7.3 (Debian 12) picks its buffer routines (mix, gain, peak, copy) by the processor's features, and its
    AVX-512 mix writes past the end of its buffer: on a processor with AVX-512F a third to a half of all headless
    export sessions crash, with or without a plug-in (heap corruption in Ardour's own threads). Ardour 8.5 and
    later have this mended and need none of it. ARDOUR_FPU_FLAGS masks the features Ardour found: bits 0 to 3 are
    flush to zero, denormals are zero, SSE and SSE2 (every x86-64 processor has them: 15 is the safe floor), bit 4
    AVX, bit 6 FMA, bit 7 AVX-512F. The mask keeps only what the processor says it has, never AVX-512F, and leaves
    bit 5 off too (it selects none of these routines). */
std::string ardourFpuFlags()
{
    std::ifstream cpuInfo ("/proc/cpuinfo");
    std::string line;
    while (std::getline (cpuInfo, line) && line.rfind ("flags", 0) != 0)
    {
    }

    std::istringstream words (line);
    bool sse2 = false, avx = false, fma = false;
    for (std::string word; words >> word;)
    {
        sse2 = sse2 || word == "sse2";
        avx = avx || word == "avx";
        fma = fma || word == "fma";
    }

    if (!sse2)
        return {};

    constexpr int denormalsAndSse = 0x0f, avxBit = 0x10, fmaBit = 0x40;
    // Ardour's FMA routines are AVX ones too.
    return std::to_string (denormalsAndSse | (avx ? avxBit : 0) | (avx && fma ? fmaBit : 0));
}

/** What an exit status from run() says, for failure messages. */
std::string describeExit (int status)
{
    if (status == -1 || !WIFEXITED (status))
        return "did not run to an exit (status " + std::to_string (status) + ")";
    const auto code = WEXITSTATUS (status);
    if (code == 124)
        return "timed out";
    if (code > 128)
        return "killed by signal " + std::to_string (code - 128);
    return "exit code " + std::to_string (code);
}

double rms (const std::vector<float>& samples, double fromSeconds, double toSeconds)
{
    const auto from = (size_t) (fromSeconds * sampleRate) * 2;
    const auto to = std::min (samples.size(), (size_t) (toSeconds * sampleRate) * 2);
    double sum = 0.0;
    for (auto i = from; i < to; ++i)
        sum += (double) samples[i] * samples[i];
    return to > from ? std::sqrt (sum / (double) (to - from)) : 0.0;
}

class Ardour : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::random_device device;
        folder =
            fs::temp_directory_path() / ("halvane-ardour-" + std::to_string (device()) + std::to_string (device()));
        fs::create_directories (folder / "home/.config");
        // A private configuration: the test signal script and the float WAV export preset, nothing of the user's.
        fs::copy (HALVANE_ARDOUR_CONFIG, folder / "home/.config/ardour7", fs::copy_options::recursive);
    }

    static void TearDownTestSuite() { fs::remove_all (folder); }

    void SetUp() override
    {
        if (!fs::exists (luaSession) || !fs::exists (ardourLibraries / "ardour-vst3-scanner"))
        {
            if (const auto* required = std::getenv ("HALVANE_REQUIRE_ARDOUR");
                required != nullptr && std::string (required) == "1")
                FAIL() << "Ardour 7 is not installed (scripts/install-packages scripts/test-packages.txt)";
            GTEST_SKIP() << "Ardour 7 is not installed";
        }
    }

    /** Runs a command with the private home, the built plug-ins as the only VST paths and Ardour's libraries;
        output goes to log. */
    static int run (const std::string& command, const fs::path& log)
    {
        const auto home = (folder / "home").string();
        const auto vst3 = fs::path (HALVANE_VST3_PATH).parent_path().string();
        const auto vst = fs::path (HALVANE_VST_PATH).parent_path().string();
        const auto line = "env HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/.config' VST3_PATH='" + vst3 +
                          "' LXVST_PATH='" + vst + "' HALVANE_FACTORY_PRESETS_DIR='" + (folder / "factory").string() +
                          "' HALVANE_DAW_SESSION='" + (folder / "session").string() + "' HALVANE_DAW_EXPORT='" +
                          (folder / "export").string() + "' LD_LIBRARY_PATH='" + ardourLibraries.string() +
                          "' timeout 300 " + command + " > '" + log.string() + "' 2>&1";
        return std::system (line.c_str());
    }

    /** The text of every scan cache file Ardour wrote with the given extension. */
    static std::string scanCaches (const std::string& extension)
    {
        std::string text;
        const auto caches = folder / "home/.cache/ardour7/vst";
        if (fs::exists (caches))
            for (const auto& entry : fs::directory_iterator (caches))
                if (entry.path().extension() == extension)
                    text += readText (entry.path());
        return text;
    }

    static void scanBoth()
    {
        run ((ardourLibraries / "ardour-vst3-scanner").string() + " -f '" + HALVANE_VST3_PATH + "'",
             folder / "vst3-scan.log");
        run ((ardourLibraries / "ardour-vst-scanner").string() + " -f '" + HALVANE_VST_PATH + "'",
             folder / "vst-scan.log");
    }

    static inline fs::path folder;
};

TEST_F (Ardour, ScannersAcceptBothPlugins)
{
    scanBoth();
    const auto vst3 = scanCaches (".v3i");
    EXPECT_NE (vst3.find ("name=\"Halvane\" vendor=\"Ostbrunna\""), std::string::npos)
        << readText (folder / "vst3-scan.log");
    EXPECT_NE (vst3.find ("n_inputs=\"2\" n_outputs=\"2\""), std::string::npos) << vst3;
    const auto vst = scanCaches (".v2i");
    EXPECT_NE (vst.find ("name=\"Halvane\" creator=\"Ostbrunna\""), std::string::npos)
        << readText (folder / "vst-scan.log");
    EXPECT_NE (vst.find ("category=\"Effect\""), std::string::npos) << vst;
}

TEST_F (Ardour, SessionRendersAReverbTailAndBypassGivesTheDrySignal)
{
    scanBoth(); // the session finds plug-ins through the scanners' caches
    const auto threeSeconds = (size_t) (3 * sampleRate * 2);

    fs::create_directories (folder / "export");
    const auto flags = ardourFpuFlags();
    // Only the session mixes buffers: the scanners link none of Ardour's buffer routines.
    const auto session = (flags.empty() ? "" : "env ARDOUR_FPU_FLAGS=" + flags + " ") + luaSession.string();
    const auto status = run (session + " '" + HALVANE_RENDER_SCRIPT + "'", folder / "render.log");
    const auto log = readText (folder / "render.log");

    // A crash anywhere in the session, in Halvane or in Ardour, fails the test.
    ASSERT_EQ (status, 0) << "Ardour's session " << describeExit (status) << "\n" << log;

    const auto dry = readFloatWav (folder / "export/dry.wav");
    const auto reverb = readFloatWav (folder / "export/reverb.wav");
    const auto bypassed = readFloatWav (folder / "export/bypassed.wav");
    ASSERT_EQ (dry.size(), threeSeconds) << log;
    ASSERT_EQ (reverb.size(), threeSeconds) << log;
    ASSERT_EQ (bypassed.size(), threeSeconds) << log;

    for (const auto x : reverb)
        ASSERT_TRUE (std::isfinite (x));

    // The signal plays for one second; after it the dry render is silent and the reverb rings on.
    EXPECT_GT (rms (dry, 0.0, signalSeconds), 0.3);
    EXPECT_EQ (rms (dry, signalSeconds + 0.01, 3.0), 0.0);
    EXPECT_GT (rms (reverb, signalSeconds + 0.1, signalSeconds + 1.0), 0.01);
    EXPECT_GT (rms (reverb, signalSeconds + 1.0, 3.0), 1.0e-4);

    double largestDifference = 0.0;
    for (size_t i = 0; i < dry.size(); ++i)
        largestDifference = std::max (largestDifference, (double) std::abs (bypassed[i] - dry[i]));
    EXPECT_LT (largestDifference, 1.0e-6) << "Bypass on must give the dry signal";
}
} // namespace
