// What hosts do at once, on the loaded VST3 and VST plug-ins: every common rate and block size, automation and state
// calls from other threads while audio runs, reset between runs. HALVANE_STRESS_SECONDS sets the seconds of noise
// (and then of silence) per run, for a longer run than the suite's.
#include "AllocationCounter.h"
#include "ScopedTestEnvironment.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <link.h>

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
constexpr int parameterCount = 26;
constexpr int decayIndex = 11;
constexpr std::array<double, 5> sampleRates{ 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
// Block sizes per run; 0 stands for a run whose blocks change size at random up to the prepared maximum.
constexpr int varyingBlockSizes = 0;
constexpr std::array<int, 6> blockSizes{ 1, 17, 64, 512, 4096, varyingBlockSizes };
constexpr int largestVaryingBlock = 4096;
// Rounds each background thread completes while a run's audio is going, at the least.
constexpr int backgroundRoundsPerRun = 3;
// Samples of silence that let every glide (and the pre-delay's cross-fade) reach its settings.
constexpr int settlingSamples = 16384;

double secondsPerPhase()
{
    const auto asked = juce::SystemStats::getEnvironmentVariable ("HALVANE_STRESS_SECONDS", {}).getDoubleValue();
    return asked > 0.0 ? asked : 0.05;
}

/** The plug-in's own library inside the bundle or the VST file, as the host opens it. */
juce::File libraryOf (TestHost::Format format)
{
    const auto file = TestHost::pluginFile (format);
    return format == TestHost::Format::vst3 ? file.getChildFile ("Contents/x86_64-linux/Halvane.so") : file;
}

/** Watches the executable code of a loaded library, so that its own allocations are counted apart. */
void watchCodeOf (const juce::File& library)
{
    struct Search
    {
        std::string path;
        const char* begin = nullptr;
        const char* end = nullptr;
    } search{ library.getFullPathName().toStdString() };

    dl_iterate_phdr (
        [] (dl_phdr_info* info, size_t, void* data)
        {
            auto& found = *static_cast<Search*> (data);
            if (found.path != info->dlpi_name)
                return 0;

            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0)
                {
                    found.begin = reinterpret_cast<const char*> (info->dlpi_addr + segment.p_vaddr);
                    found.end = found.begin + segment.p_memsz;
                }
            }
            return 1;
        },
        &search);

    ASSERT_NE (search.begin, nullptr) << library.getFullPathName() << " is not loaded";
    ScopedAllocationCounter::watchCode (search.begin, search.end);
}

/** Seconds of this thread's processor time. */
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}

/** The block sizes of one run, in order: one fixed size, or sizes drawn from 1 to the prepared maximum. */
class BlockSizeSequence
{
public:
    BlockSizeSequence (int fixedSize, int seed)
        : fixed (fixedSize)
        , random (seed)
    {
    }

    int maximum() const noexcept { return fixed == varyingBlockSizes ? largestVaryingBlock : fixed; }

    int next() noexcept
    {
        if (fixed != varyingBlockSizes)
            return fixed;
        // Mostly small blocks, as hosts send around loop points and automation breaks, with a few large ones.
        return random.nextInt (8) == 0 ? 1 + random.nextInt (largestVaryingBlock) : 1 + random.nextInt (64);
    }

private:
    int fixed;
    juce::Random random;
};

/** What a run's output showed, and what its audio calls allocated. */
struct Findings
{
    long long notFinite = 0;
    long long denormal = 0;
    size_t pluginAllocations = 0;
    double processSeconds = 0.0; // this thread's processor time inside the plug-in's calls

    void check (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto x = buffer.getSample (c, i);
                notFinite += std::isfinite (x) ? 0 : 1;
                denormal += std::fpclassify (x) == FP_SUBNORMAL ? 1 : 0;
            }
    }
};

/** Counts the audio blocks processed, for threads that pace themselves by them as a host's automation does. */
class BlockClock
{
public:
    /** Audio thread: one more block is done. */
    void tick()
    {
        {
            const std::scoped_lock lock (mutex);
            ++blocks;
        }
        changed.notify_all();
    }

    /** Waits until a block after the given count is done, or the clock is stopped; returns the count. */
    long long waitBeyond (long long seen)
    {
        std::unique_lock lock (mutex);
        changed.wait (lock, [&] { return blocks > seen || stopped; });
        return blocks;
    }

    /** True once stopped. */
    bool isStopped()
    {
        const std::scoped_lock lock (mutex);
        return stopped;
    }

    /** Wakes every waiting thread for good. */
    void stop()
    {
        {
            const std::scoped_lock lock (mutex);
            stopped = true;
        }
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    long long blocks = 0; // guarded by mutex
    bool stopped = false; // guarded by mutex
};

/** Calls one step on its own thread once per audio block of the clock until stopped; counts the rounds done. */
class RepeatingThread
{
public:
    RepeatingThread (BlockClock& clockToFollow, std::function<void()> stepToRepeat)
        : clock (clockToFollow)
        , step (std::move (stepToRepeat))
        , thread (
              [this]
              {
                  for (long long seen = 0; !stopped.load();)
                  {
                      seen = clock.waitBeyond (seen);
                      if (stopped.load() || clock.isStopped())
                          break;
                      step();
                      ++rounds;
                  }
                  finished = true;
              })
    {
    }

    ~RepeatingThread()
    {
        stop();
        thread.join();
    }

    RepeatingThread (const RepeatingThread&) = delete;
    RepeatingThread& operator= (const RepeatingThread&) = delete;

    /** Asks the thread to end after its current round. */
    void stop()
    {
        stopped = true;
        clock.stop();
    }

    /** True once the thread has left its last round. */
    bool hasFinished() const noexcept { return finished.load(); }

    int roundsDone() const noexcept { return rounds.load(); }

private:
    BlockClock& clock;
    std::function<void()> step;
    std::atomic<bool> stopped{ false };
    std::atomic<bool> finished{ false };
    std::atomic<int> rounds{ 0 };
    std::thread thread; // last: it starts once the members it uses exist
};

/** The host's side of the audio: fills blocks with noise or silence and hands them to the plug-in. */
class AudioFeed
{
public:
    AudioFeed (juce::AudioPluginInstance& pluginToFeed, int maximumBlockSize, BlockClock* clockToTick = nullptr)
        : plugin (pluginToFeed)
        , storage (2, maximumBlockSize)
        , clock (clockToTick)
    {
    }

    /** Processes numSamples samples in blocks of the given sequence, noise (from seed) or silence, checking the
        output; appends it to rendered when given. Allocations are counted around the plug-in's calls only. */
    void process (int numSamples, BlockSizeSequence& sizes, bool noise, int seed, Findings& findings,
                  std::vector<float>* rendered = nullptr)
    {
        juce::Random random (seed);
        juce::MidiBuffer midi;

        for (int done = 0; done < numSamples;)
        {
            const auto n = std::min (sizes.next(), numSamples - done);
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, n);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    block.setSample (c, i, noise ? random.nextFloat() - 0.5f : 0.0f);

            const auto start = threadCpuSeconds();
            {
                ScopedAllocationCounter counter;
                plugin.processBlock (block, midi);
                findings.pluginAllocations += counter.countFromWatchedCode();
            }
            findings.processSeconds += threadCpuSeconds() - start;
            if (clock != nullptr)
                clock->tick();

            findings.check (block);
            if (rendered != nullptr)
                for (int c = 0; c < 2; ++c)
                    rendered->insert (rendered->end(), block.getReadPointer (c), block.getReadPointer (c) + n);
            done += n;
        }
    }

private:
    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> storage;
    BlockClock* clock;
};

class HostStress : public testing::TestWithParam<TestHost::Format>
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = host.load (GetParam(), 48000.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
        watchCodeOf (libraryOf (GetParam()));
    }

    juce::MemoryBlock state() const
    {
        juce::MemoryBlock block;
        plugin->getStateInformation (block);
        return block;
    }

    /** One run: prepare, noise then silence while other threads automate and save and restore state, then the
        quiet checks (save-restore-save, repeat after reset), release and reset. */
    void run (double sampleRate, int blockSize, int seed)
    {
        SCOPED_TRACE (juce::String (sampleRate) + " Hz, blocks of " +
                      (blockSize == varyingBlockSizes ? juce::String ("varying size") : juce::String (blockSize)));
        BlockSizeSequence sizes (blockSize, seed);
        plugin->prepareToPlay (sampleRate, sizes.maximum());
        BlockClock clock;
        AudioFeed feed (*plugin, sizes.maximum(), &clock);
        const auto phaseSamples = juce::jmax (1, (int) (sampleRate * secondsPerPhase()));
        Findings findings;

        runWithBackgroundThreads (
            clock,
            [&] (const std::function<bool()>& backgroundDone)
            {
                feed.process (phaseSamples, sizes, true, seed, findings);
                feed.process (phaseSamples, sizes, false, seed, findings);
                // Keeps going until automation and state calls have really overlapped the audio.
                while (!backgroundDone())
                    feed.process (sizes.maximum(), sizes, false, seed, findings);
            },
            seed);

        const auto saved = state();
        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (state(), saved) << "state bytes changed by a save-restore-save cycle";

        feed.process (settlingSamples, sizes, false, seed, findings);
        std::array<std::vector<float>, 2> renders;
        for (auto& render : renders)
        {
            plugin->reset();
            BlockSizeSequence sameSizes (blockSize, seed);
            feed.process (phaseSamples, sameSizes, true, seed, findings, &render);
        }
        EXPECT_TRUE (renders[0] == renders[1]) << "a render after reset did not repeat bit for bit";

        plugin->releaseResources();
        plugin->reset();

        EXPECT_EQ (findings.notFinite, 0) << "samples not finite";
        EXPECT_EQ (findings.denormal, 0) << "denormal samples";
        // The host's own side of the call may allocate (JUCE's VST3 hosting does, once after preparing): only the
        // plug-in's code is judged, where the allocator tells the callers apart.
        if (ScopedAllocationCounter::canTellCallers())
        {
            EXPECT_EQ (findings.pluginAllocations, 0u) << "allocations by the plug-in's code in the audio path";
        }
    }

    /** Runs audio on its own thread while automation, state saves and state restores run on three more; the message
        loop runs meanwhile (VST3 state calls wait for it). */
    void runWithBackgroundThreads (BlockClock& clock, const std::function<void (const std::function<bool()>&)>& audio,
                                   int seed)
    {
        std::mutex stateLock;
        // JUCE's VST 2.x wrapper hands the host its chunk memory and frees it in the next restore, so save and restore
        // must not overlap there (found by this run under AddressSanitizer); VST3 state calls run at once.
        std::mutex vst2StateCalls;
        const auto vst2 = GetParam() == TestHost::Format::vst;
        const auto maybeLock = [&]
        { return vst2 ? std::unique_lock (vst2StateCalls) : std::unique_lock<std::mutex>(); };
        juce::MemoryBlock latestState = state();
        auto parameters = plugin->getParameters();
        juce::Random automationRandom (seed);

        RepeatingThread automation (
            clock,
            [&] { parameters[automationRandom.nextInt (parameterCount)]->setValue (automationRandom.nextFloat()); });
        RepeatingThread saver (clock,
                               [&]
                               {
                                   juce::MemoryBlock saved;
                                   {
                                       const auto serialised = maybeLock();
                                       saved = state();
                                   }
                                   const std::scoped_lock lock (stateLock);
                                   latestState = std::move (saved);
                               });
        RepeatingThread restorer (clock,
                                  [&]
                                  {
                                      juce::MemoryBlock toRestore;
                                      {
                                          const std::scoped_lock lock (stateLock);
                                          toRestore = latestState;
                                      }
                                      const auto serialised = maybeLock();
                                      plugin->setStateInformation (toRestore.getData(), (int) toRestore.getSize());
                                  });

        const auto backgroundDone = [&]
        {
            return automation.roundsDone() >= backgroundRoundsPerRun && saver.roundsDone() >= backgroundRoundsPerRun &&
                   restorer.roundsDone() >= backgroundRoundsPerRun;
        };

        std::atomic<bool> audioDone{ false };
        std::thread audioThread (
            [&]
            {
                audio (backgroundDone);
                audioDone = true;
            });

        while (!audioDone.load())
            TestHost::runMessageLoop (2);

        audioThread.join();

        // A state call may be waiting for the message loop: keep it running until every thread has left.
        const std::array<RepeatingThread*, 3> background{ &automation, &saver, &restorer };
        for (auto* thread : background)
            thread->stop();
        for (auto* thread : background)
            while (!thread->hasFinished())
                TestHost::runMessageLoop (2);
    }

    TemporaryFolder temp;
    ScopedEnvironmentVariable home{ "HOME", (temp / "home").getFullPathName() };
    ScopedEnvironmentVariable factoryRoot{ "HALVANE_FACTORY_PRESETS_DIR", (temp / "factory").getFullPathName() };
    TestHost host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (HostStress, CounterSeesThePluginsOwnAllocations)
{
    if (!ScopedAllocationCounter::canTellCallers())
        GTEST_SKIP() << "the sanitizer's allocator hides the caller; the plain build checks this";

    // Saving state builds the chunk in the plug-in's own memory block.
    ScopedAllocationCounter counter;
    const auto saved = state();
    EXPECT_GT (counter.countFromWatchedCode(), 0u);
    EXPECT_GT (saved.getSize(), 0u);
}

TEST_P (HostStress, EveryRateAndBlockSizeWithAutomationAndStateCallsWhileAudioRuns)
{
    int seed = 1;
    for (const auto rate : sampleRates)
        for (const auto blockSize : blockSizes)
            run (rate, blockSize, seed++);
}

// A tail dying away into silence must not cost more than the sound itself (denormals, or work done for nothing).
TEST_P (HostStress, SilenceCostsAtMostAFifthMoreThanNoise)
{
#if HALVANE_SANITIZED || !defined(NDEBUG)
    constexpr bool plainRelease = false;
#else
    constexpr bool plainRelease = true;
#endif
    if (!plainRelease)
        GTEST_SKIP() << "timing means something in the plain Release build only";
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int seconds = 2;
    constexpr int repetitions = 3;
    constexpr double allowedRatio = 1.2;

    // The preset's own decay, and the shortest one, whose tail falls through the denormal range within the run.
    for (const auto decay : { plugin->getParameters()[decayIndex]->getValue(), 0.0f })
    {
        plugin->getParameters()[decayIndex]->setValue (decay);
        plugin->prepareToPlay (rate, blockSize);
        AudioFeed feed (*plugin, blockSize);
        auto noiseSeconds = 1.0e9;
        auto silenceSeconds = 1.0e9;

        for (int repetition = 0; repetition < repetitions; ++repetition)
        {
            plugin->reset();
            BlockSizeSequence sizes (blockSize, repetition);
            Findings noise, silence;
            feed.process (seconds * (int) rate, sizes, true, repetition, noise);
            feed.process (seconds * (int) rate, sizes, false, repetition, silence);
            noiseSeconds = std::min (noiseSeconds, noise.processSeconds);
            silenceSeconds = std::min (silenceSeconds, silence.processSeconds);
        }

        EXPECT_LE (silenceSeconds, allowedRatio * noiseSeconds)
            << "decay " << decay << ": silence took " << silenceSeconds << " s, noise " << noiseSeconds << " s";
        plugin->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostStress, testing::Values (TestHost::Format::vst3, TestHost::Format::vst),
                          [] (const auto& formatInfo)
                          { return TestHost::formatName (formatInfo.param).toStdString(); });
} // namespace
