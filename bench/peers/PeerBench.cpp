// The whole plug-in against peer reverbs users pick instead, all loaded by the same JUCE host code: 48 kHz
// stereo, each block size, noise and then the silent tail after it, the audio thread pinned to one core, every
// plug-in measured once per round with the rounds interleaved, medians printed with their ratios to the peers.
// A benchmark, not a test: nothing here passes or fails (scripts/bench-peers installs the peers and runs it).
//
//   halvane_peer_bench [--rounds N] [--seconds S] [--core C] [--blocks 64,256,512]
//
// The plug-ins measured, each only when it can be loaded:
//   Halvane   the built VST3 (HALVANE_BENCH_VST3 picks another bundle), once per reverb type
//   MVerb     DPF's VST 2.x build (HALVANE_BENCH_MVERB, default /usr/lib/vst/MVerb-vst.so)
//   zita-rev1 guitarix's LV2 build, by its URI (HALVANE_BENCH_ZITA_URI)

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int channels = 2;
// How many instances per peer measureMemory loads; the growth in resident memory is divided by the
// number that actually loaded.
constexpr int extraInstances = 4;

// Defaults for the run; parse overrides them from the command line.
struct Settings
{
    int rounds = 7;
    double seconds = 4.0;
    // A negative value lets pinToCore pick the highest-numbered core in the process's current
    // affinity mask.
    int core = -1; // the last core the process may run on
    std::vector<int> blocks{ 64, 256, 512 };
};

/** One plug-in as the table shows it: where it comes from and what is set on it after loading. */
struct Peer
{
    juce::String name;
    juce::PluginDescription description;
    // -1 leaves the parameters untouched. Values 0..2 select the type through the "Reverb Type"
    // parameter, and measureMemory only loads the type-0 entry.
    int reverbType = -1; // Halvane only
};

/** A loaded instance for one block size and the figures of each round. */
struct Subject
{
    // Points into Bench::peers, so peers must not grow after load() has run.
    const Peer* peer = nullptr;
    int block = 0;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    // One share of a core per measured round; the warm-up pass adds nothing here.
    std::vector<double> noise, tail;
};

juce::String envOr (const char* name, const juce::String& fallback)
{
    const auto value = juce::SystemStats::getEnvironmentVariable (name, {});
    // An empty variable counts as unset and yields the fallback.
    return value.isNotEmpty() ? value : fallback;
}

// CPU time of the calling thread only, so time spent preempted or waiting is not counted and other
// threads' work stays out.
double threadSeconds()
{
    timespec t{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

// Takes a copy so sorting leaves the caller's figures alone. Empty gives 0, which ratio prints as
// "-". An even count averages the middle two: {4, 1, 3, 2} gives 2.5.
double median (std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort (v.begin(), v.end());
    const auto mid = v.size() / 2;
    return v.size() % 2 != 0 ? v[mid] : 0.5 * (v[mid - 1] + v[mid]);
}

long residentBytes()
{
    long pages = 0, resident = 0;
    if (auto* f = std::fopen ("/proc/self/statm", "r"))
    {
        // The second field of statm is resident pages, multiplied by the page size below; a failed
        // open or read yields 0.
        if (std::fscanf (f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (f);
    }
    return resident * sysconf (_SC_PAGESIZE);
}

void pinToCore (int core)
{
    cpu_set_t allowed;
    CPU_ZERO (&allowed);
    sched_getaffinity (0, sizeof (allowed), &allowed);
    // Scans downwards for the highest allowed core: with cores 0..7 allowed, core 7 is chosen.
    // Only the calling thread is pinned.
    if (core < 0)
        for (int c = CPU_SETSIZE - 1; c >= 0 && core < 0; --c)
            if (CPU_ISSET (static_cast<size_t> (c), &allowed))
                core = c;
    cpu_set_t one;
    CPU_ZERO (&one);
    CPU_SET (static_cast<size_t> (core), &one);
    pthread_setaffinity_np (pthread_self(), sizeof (one), &one);
}

// main drives the order findPeers, load, run, measureMemory, print; each step reads what the one
// before filled in.
class Bench
{
public:
    explicit Bench (Settings s)
        : settings (std::move (s))
    {
        formats.addFormat (new juce::VST3PluginFormat());
        formats.addFormat (new juce::VSTPluginFormat());
        formats.addFormat (new juce::LV2PluginFormat());

        // A fixed seed gives every subject and every run the same one second of noise, 48000
        // frames per channel.
        juce::Random random (1);
        noise.setSize (channels, (int) sampleRate);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < noise.getNumSamples(); ++i)
                noise.setSample (c, i, random.nextFloat() - 0.5f);
    }

    void findPeers()
    {
        const auto vst3 = envOr ("HALVANE_BENCH_VST3", HALVANE_VST3_PATH);
        // One bundle description backs three table rows that differ only in the reverb type set
        // after loading.
        if (auto d = describe ("VST3", vst3))
            for (int type = 0; type < 3; ++type)
                peers.push_back ({ "Halvane type " + juce::String (type), *d, type });
        // Peers other than Halvane keep reverbType at -1 through aggregate initialisation.
        if (auto d = describe ("VST", envOr ("HALVANE_BENCH_MVERB", "/usr/lib/vst/MVerb-vst.so")))
            peers.push_back ({ "MVerb", *d });
        const auto zita = "http://guitarix.sourceforge.net/plugins/gx_zita_rev1_stereo#_zita_rev1_stereo";
        if (auto d = describe ("LV2", envOr ("HALVANE_BENCH_ZITA_URI", zita)))
            peers.push_back ({ "zita-rev1", *d });
    }

    // One subject per peer and block size, so 5 peers and 3 sizes give 15. Any instance that fails
    // to load aborts the run, and main exits with 1.
    bool load()
    {
        for (const auto& peer : peers)
            for (const int block : settings.blocks)
            {
                auto instance = instantiate (peer, block);
                if (instance == nullptr)
                    return false;
                subjects.push_back ({ &peer, block, std::move (instance), {}, {} });
            }
        return !subjects.empty();
    }

    void run()
    {
        // Interleaved: every subject once per round, so a change in the machine's load falls on all of them.
        std::thread audio (
            [this]
            {
                pinToCore (settings.core);
                // The one-second warm-up results are discarded.
                for (auto& subject : subjects) // a first pass fills every line and warms every cache
                    measure (subject, 1.0);
                for (int round = 0; round < settings.rounds; ++round)
                    for (auto& subject : subjects)
                    {
                        const auto [noiseShare, tailShare] = measure (subject, settings.seconds);
                        subject.noise.push_back (noiseShare);
                        subject.tail.push_back (tailShare);
                    }
            });
        audio.join();
    }

    void measureMemory()
    {
        for (const auto& peer : peers)
        {
            // Skips types 1 and 2, so Halvane is measured once, and the name is cut at " type" to
            // become its memory key.
            if (peer.reverbType > 0)
                continue;
            const auto before = residentBytes();
            std::vector<std::unique_ptr<juce::AudioPluginInstance>> more;
            for (int i = 0; i < extraInstances; ++i)
                if (auto instance = instantiate (peer, 512))
                {
                    juce::AudioBuffer<float> buffer (bufferChannels (*instance), 512);
                    juce::MidiBuffer midi;
                    // Processing one block before measuring makes memory that an instance only
                    // touches on first use count as resident.
                    instance->processBlock (buffer, midi);
                    more.push_back (std::move (instance));
                }
            if (!more.empty())
                memory[peer.name.upToFirstOccurrenceOf (" type", false, false)] =
                    (double) (residentBytes() - before) / (double) more.size() / (1024.0 * 1024.0);
        }
    }

    void print() const
    {
        std::printf ("48 kHz stereo, %d rounds of %.1f s noise and %.1f s tail per plug-in and block size, "
                     "medians of thread CPU time as %% of one core\n\n",
                     settings.rounds, settings.seconds, settings.seconds);
        std::printf ("%-16s %6s %8s %8s %11s %11s %10s %10s\n", "plug-in", "block", "noise %", "tail %", "noise/MVerb",
                     "noise/zita", "tail/MVerb", "tail/zita");
        for (const int block : settings.blocks)
        {
            const auto* mverb = find ("MVerb", block);
            const auto* zita = find ("zita-rev1", block);
            for (const auto& s : subjects)
            {
                if (s.block != block)
                    continue;
                const double n = median (s.noise), t = median (s.tail);
                // Ratios show "-" when that peer was not loaded or its median is not positive.
                std::printf ("%-16s %6d %8.3f %8.3f %11s %11s %10s %10s\n", s.peer->name.toRawUTF8(), block, n, t,
                             ratio (n, mverb, &Subject::noise).toRawUTF8(),
                             ratio (n, zita, &Subject::noise).toRawUTF8(), ratio (t, mverb, &Subject::tail).toRawUTF8(),
                             ratio (t, zita, &Subject::tail).toRawUTF8());
            }
        }

        double worstMVerb = 0.0, worstZita = 0.0;
        // Only Halvane rows have reverbType 0..2. A peer missing at a block size adds nothing, so
        // its worst ratio can stay at 0.
        for (const auto& s : subjects)
            if (s.peer->reverbType >= 0)
                for (auto field : { &Subject::noise, &Subject::tail })
                {
                    const double own = median (s.*field);
                    if (const auto* m = find ("MVerb", s.block))
                        worstMVerb = std::max (worstMVerb, own / median (m->*field));
                    if (const auto* z = find ("zita-rev1", s.block))
                        worstZita = std::max (worstZita, own / median (z->*field));
                }
        std::printf ("\nHalvane's highest ratio over every type, block and phase: %.2f x MVerb, %.2f x zita-rev1\n",
                     worstMVerb, worstZita);

        if (!memory.empty())
        {
            std::printf ("\nresident memory per extra instance (%d instances at 512):", extraInstances);
            for (const auto& [name, mib] : memory)
                std::printf ("  %s %.1f MiB", name.toRawUTF8(), mib);
            std::printf ("\n");
        }
    }

private:
    Settings settings;
    juce::AudioPluginFormatManager formats;
    juce::AudioBuffer<float> noise;
    std::vector<Peer> peers;
    std::vector<Subject> subjects;
    std::map<juce::String, double> memory;

    std::optional<juce::PluginDescription> describe (const juce::String& formatName, const juce::String& where)
    {
        for (auto* format : formats.getFormats())
            if (format->getName() == formatName)
            {
                juce::OwnedArray<juce::PluginDescription> found;
                // Takes the first plug-in type the file or URI offers; when none is found it
                // prints why and returns no value.
                format->findAllTypesForFile (found, where);
                if (!found.isEmpty())
                    return *found.getFirst();
            }
        std::printf ("not measured: no %s plug-in at %s\n", formatName.toRawUTF8(), where.toRawUTF8());
        return std::nullopt;
    }

    static int bufferChannels (const juce::AudioPluginInstance& instance)
    {
        // At least stereo, more when the plug-in declares more input or output channels, so
        // processBlock gets every channel it expects.
        return std::max ({ channels, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels() });
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate (const Peer& peer, int block)
    {
        juce::String error;
        auto instance = formats.createPluginInstance (peer.description, sampleRate, block, error);
        if (instance == nullptr)
        {
            std::printf ("%s failed to load: %s\n", peer.name.toRawUTF8(), error.toRawUTF8());
            return nullptr;
        }
        instance->enableAllBuses();
        // The plug-in is asked for two inputs and two outputs after all buses are enabled.
        instance->setPlayConfigDetails (channels, channels, sampleRate, block);
        if (peer.reverbType >= 0)
            for (auto* parameter : instance->getParameters())
                if (parameter->getName (64) == "Reverb Type")
                    parameter->setValueNotifyingHost ((float) peer.reverbType * 0.5f);
        instance->prepareToPlay (sampleRate, block);
        return instance;
    }

    /** Shares of one core for seconds of noise and then as long a silent tail. */
    std::pair<double, double> measure (Subject& subject, double seconds)
    {
        auto& instance = *subject.instance;
        const int block = subject.block;
        juce::AudioBuffer<float> buffer (bufferChannels (instance), block);
        juce::MidiBuffer midi;
        // Whole blocks only: 4 s at 512 frames gives 375 blocks, and audioSeconds counts just the
        // audio actually processed.
        const auto blocks = (int) (seconds * sampleRate / block);
        const double audioSeconds = blocks * block / sampleRate;

        int position = 0;
        const auto start = threadSeconds();
        for (int b = 0; b < blocks; ++b)
        {
            // Wraps before the copy would overrun the one-second noise: at 512 frames, 93 blocks
            // end at 47616, and the next restarts at 0.
            if (position + block > noise.getNumSamples())
                position = 0;
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.copyFrom (c, 0, noise, c % channels, position, block);
            position += block;
            instance.processBlock (buffer, midi);
        }
        const auto afterNoise = threadSeconds();
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            instance.processBlock (buffer, midi);
        }
        const auto afterTail = threadSeconds();
        // Example: 0.2 s of CPU over 4 s of audio is 5 % of one core, for each phase.
        return { 100.0 * (afterNoise - start) / audioSeconds, 100.0 * (afterTail - afterNoise) / audioSeconds };
    }

    const Subject* find (const juce::String& name, int block) const
    {
        for (const auto& s : subjects)
            if (s.peer->name == name && s.block == block)
                return &s;
        return nullptr;
    }

    // The member pointer picks either the noise or the tail figures of the peer.
    static juce::String ratio (double own, const Subject* peer, std::vector<double> Subject::*field)
    {
        if (peer == nullptr || median (peer->*field) <= 0.0)
            return "-";
        return juce::String (own / median (peer->*field), 2);
    }
};

Settings parse (int argc, char** argv)
{
    Settings s;
    // Arguments are read in key-value pairs; unknown keys and a trailing key without a value are
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const juce::String key (argv[i]), value (argv[i + 1]);
        if (key == "--rounds")
            s.rounds = std::max (1, value.getIntValue());
        else if (key == "--seconds")
            s.seconds = std::max (0.1, value.getDoubleValue());
        else if (key == "--core")
            s.core = value.getIntValue();
        else if (key == "--blocks")
        {
            s.blocks.clear();
            // Non-positive entries are dropped, so "64,x,512" gives {64, 512}; an empty list
            // leaves no subjects, and load then fails.
            for (const auto& b : juce::StringArray::fromTokens (value, ",", ""))
                if (b.getIntValue() > 0)
                    s.blocks.push_back (b.getIntValue());
        }
    }
    return s;
}
} // namespace

int main (int argc, char** argv)
{
    // Plug-in hosting needs JUCE's message manager, which this initialiser sets up for the whole
    // run.
    juce::ScopedJuceInitialiser_GUI juce;
    Bench bench (parse (argc, argv));
    bench.findPeers();
    if (!bench.load())
        return 1;
    bench.run();
    bench.measureMemory();
    bench.print();
    return 0;
}
