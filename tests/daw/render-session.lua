-- Builds a session with one stereo track: the test signal, then Halvane (VST3) with a few parameters set; exports
-- three renders of three seconds as 32-bit float WAV: "dry" (Halvane switched off in Ardour), "reverb" and
-- "bypassed" (Halvane's own Bypass on). Folders come from HALVANE_DAW_SESSION and HALVANE_DAW_EXPORT.
local session_folder = assert (os.getenv ("HALVANE_DAW_SESSION"), "HALVANE_DAW_SESSION not set")
local export_folder = assert (os.getenv ("HALVANE_DAW_EXPORT"), "HALVANE_DAW_EXPORT not set")
local rate = 48000
local seconds = 3
local float_wav_preset = "0b3e9d47-2f61-4c8a-b5d2-7a1e6c9f3d28" -- ardour-config/export/halvane-float.preset

-- Halvane's parameters by position, normalised values
local decay, dry, wet, bypass = 11, 19, 20, 25

assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy audio backend")
local session = assert (create_session (session_folder, "halvane", rate), "no session")

local track = session:new_audio_track (2, 2, nil, 1, "Signal", -1, ARDOUR.TrackMode.Normal, true):front ()
local signal = ARDOUR.LuaAPI.new_luaproc (session, "Halvane Test Signal")
assert (not signal:isnil (), "test signal script not found")
track:add_processor_by_index (signal, 0, nil, true)

local halvane = ARDOUR.LuaAPI.new_plugin (session, "Halvane", ARDOUR.PluginType.VST3, "")
assert (not halvane:isnil (), "Halvane (VST3) not found")
track:add_processor_by_index (halvane, 1, nil, true)

local function set (parameter, value)
	assert (ARDOUR.LuaAPI.set_processor_param (halvane, parameter, value), "parameter " .. parameter .. " not set")
end

local function render (name)
	-- Parameter glides settle within a few cycles of the running engine.
	ARDOUR.LuaAPI.wait_for_process_callback (20, 2000)
	local export = session:simple_export ()
	assert (export:set_preset (float_wav_preset), "export preset not found")
	export:set_folder (export_folder)
	export:set_name (name)
	export:set_range (0, seconds * rate)
	assert (export:run_export (), "export of " .. name .. " failed")
	print ("exported " .. name)
end

set (decay, 0.3)
set (dry, 1.0)
set (wet, 1.0)

halvane:deactivate ()
render ("dry")
halvane:activate ()
render ("reverb")
set (bypass, 1.0)
render ("bypassed")

close_session ()
