ardour {
	["type"]    = "dsp",
	name        = "Halvane Test Signal",
	category    = "Utility",
	license     = "GPL",
	author      = "Halvane tests",
	description = [[From the start of the timeline, 440 Hz on the left and 660 Hz on the right for one second, then silence]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

local rate = 48000

function dsp_init (sample_rate)
	rate = sample_rate
end

local frequencies = { 440, 660 }

function dsp_run (ins, outs, n_samples)
	local start = Session:transport_sample ()
	local rolling = Session:transport_rolling ()
	for c = 1, #outs do
		local samples = {}
		for s = 1, n_samples do
			local t = start + s - 1
			if rolling and t < rate then
				samples[s] = 0.5 * math.sin (2 * math.pi * frequencies[c] * t / rate)
			else
				samples[s] = 0
			end
		end
		outs[c]:set_table (samples, n_samples)
	end
end
