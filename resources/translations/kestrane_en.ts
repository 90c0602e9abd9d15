<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Kestrane</name>
    <message id="QueueWindow25">
        <source>%1 stopped</source>
        <translation>%1 stopped</translation>
    </message>
    <message id="QueueWindow24">
        <source>%1 failed</source>
        <translation>%1 failed</translation>
    </message>
    <message id="SourceFacts1">
        <source>%1 is a reference movie: its media lie in other files. Save a self-contained copy of it first (the main window offers one when it opens the movie).</source>
        <translation>%1 is a reference movie: its media lie in other files. Save a self-contained copy of it first (the main window offers one when it opens the movie).</translation>
    </message>
    <message id="QueueState1">
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="QueueState2">
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message id="QueueState3">
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message id="QueueState4">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="QueueState5">
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message id="QueueState6">
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message id="QueueState7">
        <source>Interrupted, waiting</source>
        <translation>Interrupted, waiting</translation>
    </message>
    <message id="QueueWindow1">
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message id="QueueWindow2">
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message id="QueueWindow3">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="QueueWindow4">
        <source>State</source>
        <translation>State</translation>
    </message>
    <message id="QueueWindow5">
        <source>Progress</source>
        <translation>Progress</translation>
    </message>
    <message id="QueueWindow6">
        <source>Queue</source>
        <translation>Queue</translation>
    </message>
    <message id="QueueWindow7">
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message id="QueueWindow8">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="QueueWindow9">
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message id="QueueWindow10">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="QueueWindow11">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="QueueWindow12">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="QueueWindow13">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="QueueWindow15">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="QueueWindow16">
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message id="QueueWindow17">
        <source>The queue is empty. Drop movies or folders here, or use Add to Queue in the main window.</source>
        <translation>The queue is empty. Drop movies or folders here, or use Add to Queue in the main window.</translation>
    </message>
    <message id="QueueWindow18">
        <source>%1 waiting · %2 running · %3 done</source>
        <translation>%1 waiting · %2 running · %3 done</translation>
    </message>
    <message id="QueueWindow21">
        <source>The queue cannot be saved</source>
        <translation>The queue cannot be saved</translation>
    </message>
    <message id="QueueWindow22">
        <source>The queue %1 cannot be written (%2). It goes on in this window, but a restart would lose the changes.</source>
        <translation>The queue %1 cannot be written (%2). It goes on in this window, but a restart would lose the changes.</translation>
    </message>
    <message id="QueueWindow23">
        <source>About the queue</source>
        <translation>About the queue</translation>
    </message>
    <message id="QueueIntake1">
        <source>Reading the movies for the queue…</source>
        <translation>Reading the movies for the queue…</translation>
    </message>
    <message id="QueueIntake2">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="QueueIntake3">
        <source>%1: not a movie file</source>
        <translation>%1: not a movie file</translation>
    </message>
    <message id="QueueIntake4">
        <source>Some movies were not added to the queue</source>
        <translation>Some movies were not added to the queue</translation>
    </message>
    <message id="PrefsControl1">
        <source>Choose</source>
        <translation>Choose</translation>
    </message>
    <message id="QueueEnd2">
        <source>Not converted: %1</source>
        <translation>Not converted: %1</translation>
    </message>
    <message id="QueueEnd1">
        <source>Queue finished: %1 of %2 movies converted</source>
        <translation>Queue finished: %1 of %2 movies converted</translation>
    </message>
    <message id="QueueSummary7">
        <source>no sound</source>
        <translation>no sound</translation>
    </message>
    <message id="QueueSummary6">
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message id="QueueSummary5">
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message id="QueueSummary4">
        <source>%1 %2 kbit/s %3</source>
        <translation>%1 %2 kbit/s %3</translation>
    </message>
    <message id="QueueSummary3">
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message id="QueueSummary2">
        <source>2 passes</source>
        <translation>2 passes</translation>
    </message>
    <message id="QueueSummary1">
        <source>quality %1</source>
        <translation>quality %1</translation>
    </message>
    <message id="Queue2">
        <source>Some jobs of the queue %1 were left out:
%2</source>
        <translation>Some jobs of the queue %1 were left out:
%2</translation>
    </message>
    <message id="Queue1">
        <source>The queue %1 could not be read (%2). It was set aside as %3, and the queue starts empty.</source>
        <translation>The queue %1 could not be read (%2). It was set aside as %3, and the queue starts empty.</translation>
    </message>
    <message id="JobResult3">
        <source>a file of that name appeared while the movie was converted, and was left as it was</source>
        <translation>a file of that name appeared while the movie was converted, and was left as it was</translation>
    </message>
    <message id="JobTiming6">
        <source>Into %1</source>
        <translation>Into %1</translation>
    </message>
    <message id="JobTiming5">
        <source>about %1 left</source>
        <translation>about %1 left</translation>
    </message>
    <message id="JobTiming4">
        <source>%1 worked</source>
        <translation>%1 worked</translation>
    </message>
    <message id="JobTiming3">
        <source>%1 frames a second</source>
        <translation>%1 frames a second</translation>
    </message>
    <message id="JobTiming2">
        <source>%1× real time</source>
        <translation>%1× real time</translation>
    </message>
    <message id="JobTiming1">
        <source>%1 % of the job</source>
        <translation>%1 % of the job</translation>
    </message>
    <message id="FilePanels2">
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message id="Formats9">
        <source>Constant quality is encoded in one pass.</source>
        <translation>Constant quality is encoded in one pass.</translation>
    </message>
    <message id="Formats8">
        <source>Constant quality is not offered for %1 video: give a bitrate or a target size.</source>
        <translation>Constant quality is not offered for %1 video: give a bitrate or a target size.</translation>
    </message>
    <message id="Formats7">
        <source>Constant quality for %1 runs from %2.</source>
        <translation>Constant quality for %1 runs from %2.</translation>
    </message>
    <message id="Formats6">
        <source>%1 video is encoded in one pass only.</source>
        <translation>%1 video is encoded in one pass only.</translation>
    </message>
    <message id="Formats5">
        <source>%1 (best picture) to %2 (smallest file)</source>
        <translation>%1 (best picture) to %2 (smallest file)</translation>
    </message>
    <message id="Formats4">
        <source>This container or codec is not one Kestrane writes.</source>
        <translation>This container or codec is not one Kestrane writes.</translation>
    </message>
    <message id="Formats3">
        <source>%1 cannot hold %2 sound.</source>
        <translation>%1 cannot hold %2 sound.</translation>
    </message>
    <message id="Formats2">
        <source>%1 cannot hold %2 video.</source>
        <translation>%1 cannot hold %2 video.</translation>
    </message>
    <message id="Formats1">
        <source>AV1 is encoded in one pass: ffmpeg 5.1 cannot hand SVT-AV1 the statistics of a first pass. Choose constant quality for the best picture at a given size.</source>
        <translation>AV1 is encoded in one pass: ffmpeg 5.1 cannot hand SVT-AV1 the statistics of a first pass. Choose constant quality for the best picture at a given size.</translation>
    </message>
    <message id="JobResult2">
        <source>Nothing was kept: %1 is as it was before the conversion, and the temporary files were deleted.</source>
        <translation>Nothing was kept: %1 is as it was before the conversion, and the temporary files were deleted.</translation>
    </message>
    <message id="JobResult1">
        <source>The converted movie could not be saved as %1: %2.</source>
        <translation>The converted movie could not be saved as %1: %2.</translation>
    </message>
    <message id="SourceRefusal1">
        <source>This is not a movie file but a pipe, a device or a socket. Kestrane converts movies saved as files.</source>
        <translation>This is not a movie file but a pipe, a device or a socket. Kestrane converts movies saved as files.</translation>
    </message>
    <message id="SourceRefusal2">
        <source>Its header describes a picture of %1 at %2, which no camera records: the movie is damaged.</source>
        <translation>Its header describes a picture of %1 at %2, which no camera records: the movie is damaged.</translation>
    </message>
    <message id="Toolbar1">
        <source>Customize Toolbar…</source>
        <translation>Customize Toolbar…</translation>
    </message>
    <message id="Toolbar2">
        <source>Customize Toolbar</source>
        <translation>Customize Toolbar</translation>
    </message>
    <message id="Toolbar3">
        <source>Add ▸</source>
        <translation>Add ▸</translation>
    </message>
    <message id="Toolbar4">
        <source>◂ Remove</source>
        <translation>◂ Remove</translation>
    </message>
    <message id="Toolbar5">
        <source>Move Up</source>
        <translation>Move Up</translation>
    </message>
    <message id="Toolbar6">
        <source>Move Down</source>
        <translation>Move Down</translation>
    </message>
    <message id="Toolbar7">
        <source>Available items:</source>
        <translation>Available items:</translation>
    </message>
    <message id="Toolbar8">
        <source>On the toolbar:</source>
        <translation>On the toolbar:</translation>
    </message>
    <message id="Toolbar9">
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message id="Toolbar10">
        <source>Flexible Space</source>
        <translation>Flexible Space</translation>
    </message>
    <message id="FilePanels1">
        <source>Movies (%1)</source>
        <translation>Movies (%1)</translation>
    </message>
    <message id="PreviewWindow1">
        <source>This movie could not be loaded for playing.</source>
        <translation>This movie could not be loaded for playing.</translation>
    </message>
    <message id="PreviewWindow2">
        <source>This movie cannot be played.</source>
        <translation>This movie cannot be played.</translation>
    </message>
    <message id="PreviewWindow3">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="KestraneCTRL1">
        <source>This file cannot be opened</source>
        <translation>This file cannot be opened</translation>
    </message>
    <message id="KestraneCTRL2">
        <source>Kestrane reads movies whose names end in %1. Drop or open one of those.</source>
        <translation>Kestrane reads movies whose names end in %1. Drop or open one of those.</translation>
    </message>
    <message id="KestraneCTRL3">
        <source>This movie cannot be read</source>
        <translation>This movie cannot be read</translation>
    </message>
    <message id="KestraneCTRL4">
        <source>ffmpeg could not find the codec parameters of this movie. It may be damaged, or its codec cannot be decoded.</source>
        <translation>ffmpeg could not find the codec parameters of this movie. It may be damaged, or its codec cannot be decoded.</translation>
    </message>
    <message id="KestraneCTRL5">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="KestraneCTRL6">
        <source>The conversion cannot start</source>
        <translation>The conversion cannot start</translation>
    </message>
    <message id="KestraneCTRL7">
        <source>No movie is loaded.
</source>
        <translation>No movie is loaded.
</translation>
    </message>
    <message id="KestraneCTRL8">
        <source>Enter the output width and height.
</source>
        <translation>Enter the output width and height.
</translation>
    </message>
    <message id="KestraneCTRL9">
        <source>The output width and height must be multiples of 16.
</source>
        <translation>The output width and height must be multiples of 16.
</translation>
    </message>
    <message id="KestraneCTRL10">
        <source>The video bitrate must be above 0 kbit/s.
</source>
        <translation>The video bitrate must be above 0 kbit/s.
</translation>
    </message>
    <message id="KestraneCTRL14">
        <source>Crop…</source>
        <translation>Crop…</translation>
    </message>
    <message id="KestraneCTRL15">
        <source>Remove Crop</source>
        <translation>Remove Crop</translation>
    </message>
    <message id="KestraneCTRL16">
        <source>Adapt the size to the crop?</source>
        <translation>Adapt the size to the crop?</translation>
    </message>
    <message id="KestraneCTRL17">
        <source>A crop is set. Kestrane can shrink the new output size by the share of the picture that the crop removes.</source>
        <translation>A crop is set. Kestrane can shrink the new output size by the share of the picture that the crop removes.</translation>
    </message>
    <message id="KestraneCTRL18">
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message id="KestraneCTRL19">
        <source>No</source>
        <translation>No</translation>
    </message>
    <message id="KestraneCTRL20">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="KestraneCTRL21">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="KestraneCTRL22">
        <source>This movie has no sound</source>
        <translation>This movie has no sound</translation>
    </message>
    <message id="KestraneCTRL23">
        <source>The source has no audio track, so the output cannot carry audio.</source>
        <translation>The source has no audio track, so the output cannot carry audio.</translation>
    </message>
    <message id="KestraneCTRL24">
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message id="KestraneCTRL25">
        <source>Converted movie.%1</source>
        <translation>Converted movie.%1</translation>
    </message>
    <message id="KestraneCTRL26">
        <source>This file may play in QuickTime</source>
        <translation>This file may play in QuickTime</translation>
    </message>
    <message id="KestraneCTRL27">
        <source>This file will play in QuickTime</source>
        <translation>This file will play in QuickTime</translation>
    </message>
    <message id="KestraneCTRL28">
        <source>This file will not play in QuickTime</source>
        <translation>This file will not play in QuickTime</translation>
    </message>
    <message id="KestraneCTRL29">
        <source>An AVI file with MPEG-4 or XviD video plays in QuickTime only when a DivX or XviD component is installed.</source>
        <translation>An AVI file with MPEG-4 or XviD video plays in QuickTime only when a DivX or XviD component is installed.</translation>
    </message>
    <message id="KestraneCTRL30">
        <source>QuickTime reads neither H.264 video in an AVI file nor MP3 sound in an MP4 file.</source>
        <translation>QuickTime reads neither H.264 video in an AVI file nor MP3 sound in an MP4 file.</translation>
    </message>
    <message id="KestraneCTRL31">
        <source>An MP4 file with AAC sound, or with no sound, plays in QuickTime and on most players.</source>
        <translation>An MP4 file with AAC sound, or with no sound, plays in QuickTime and on most players.</translation>
    </message>
    <message id="KestraneCTRL32">
        <source>This movie needs an intermediate DV file</source>
        <translation>This movie needs an intermediate DV file</translation>
    </message>
    <message id="KestraneCTRL33">
        <source>Its codec cannot be read directly by the conversion tools, so Kestrane first exports it to an intermediate movie. This takes more time and disk space.</source>
        <translation>Its codec cannot be read directly by the conversion tools, so Kestrane first exports it to an intermediate movie. This takes more time and disk space.</translation>
    </message>
    <message id="KestraneCTRL34">
        <source>Don't Show Again</source>
        <translation>Don't Show Again</translation>
    </message>
    <message id="KestraneCTRL35">
        <source>credits.html</source>
        <translation>credits.html</translation>
    </message>
    <message id="KestraneCTRL36">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="KestraneCTRL37">
        <source>Kestrane is up to date</source>
        <translation>Kestrane is up to date</translation>
    </message>
    <message id="KestraneCTRL38">
        <source>You have the latest version, %1.</source>
        <translation>You have the latest version, %1.</translation>
    </message>
    <message id="KestraneCTRL39">
        <source>A new version of Kestrane is available</source>
        <translation>A new version of Kestrane is available</translation>
    </message>
    <message id="KestraneCTRL40">
        <source>Kestrane %1 is available. Do you want to see what is new and download it?</source>
        <translation>Kestrane %1 is available. Do you want to see what is new and download it?</translation>
    </message>
    <message id="KestraneCTRL41">
        <source>The update server did not answer</source>
        <translation>The update server did not answer</translation>
    </message>
    <message id="KestraneCTRL42">
        <source>The list of updates could not be fetched or read. Check your connection and try again later.</source>
        <translation>The list of updates could not be fetched or read. Check your connection and try again later.</translation>
    </message>
    <message id="KestraneCTRL43">
        <source>This system is older than Kestrane expects</source>
        <translation>This system is older than Kestrane expects</translation>
    </message>
    <message id="KestraneCTRL44">
        <source>Kestrane runs, but conversions may be slow or some windows may not work as they should.</source>
        <translation>Kestrane runs, but conversions may be slow or some windows may not work as they should.</translation>
    </message>
    <message id="KestraneCTRL46">
        <source>This is a reference movie</source>
        <translation>This is a reference movie</translation>
    </message>
    <message id="KestraneCTRL47">
        <source>Its media lies in other files. Kestrane can save a self-contained copy of it first. Do you want to make one now?</source>
        <translation>Its media lies in other files. Kestrane can save a self-contained copy of it first. Do you want to make one now?</translation>
    </message>
    <message id="KestraneCTRL48">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="KestraneCTRL49">
        <source>self-contained</source>
        <translation>self-contained</translation>
    </message>
    <message id="EncodingProcess1">
        <source>Converting %1</source>
        <translation>Converting %1</translation>
    </message>
    <message id="EncodingProcess2">
        <source>Encoding the audio…</source>
        <translation>Encoding the audio…</translation>
    </message>
    <message id="EncodingProcess3">
        <source>Extracting the audio…</source>
        <translation>Extracting the audio…</translation>
    </message>
    <message id="EncodingProcess4">
        <source>Encoding the video…</source>
        <translation>Encoding the video…</translation>
    </message>
    <message id="EncodingProcess5">
        <source>Encoding the video, second pass…</source>
        <translation>Encoding the video, second pass…</translation>
    </message>
    <message id="EncodingProcess6">
        <source>Joining audio and video…</source>
        <translation>Joining audio and video…</translation>
    </message>
    <message id="EncodingProcess7">
        <source>Exporting to an intermediate movie…</source>
        <translation>Exporting to an intermediate movie…</translation>
    </message>
    <message id="EncodingProcess8">
        <source>Step %1 of %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="EncodingProcess9">
        <source>The conversion of %1 failed</source>
        <translation>The conversion of %1 failed</translation>
    </message>
    <message id="EncodingProcess10">
        <source>Step %1 of %2 (%3): %4.</source>
        <translation>Step %1 of %2 (%3): %4.</translation>
    </message>
    <message id="EncodingProcess11">
        <source>%1 stopped with exit status %2</source>
        <translation>%1 stopped with exit status %2</translation>
    </message>
    <message id="EncodingProcess12">
        <source>%1 ended abnormally (%2)</source>
        <translation>%1 ended abnormally (%2)</translation>
    </message>
    <message id="EncodingProcess13">
        <source>the tool “%1” is missing from the Resources folder %2</source>
        <translation>the tool “%1” is missing from the Resources folder %2</translation>
    </message>
    <message id="EncodingProcess14">
        <source>The last lines it printed:</source>
        <translation>The last lines it printed:</translation>
    </message>
    <message id="EncodingProcess15">
        <source>the temporary folder %1 could not be created; check that the destination folder exists and that you may write in it</source>
        <translation>the temporary folder %1 could not be created; check that the destination folder exists and that you may write in it</translation>
    </message>
    <message id="EncodingProcess16">
        <source>The destination is the source movie itself. Choose another name or folder for the converted movie.</source>
        <translation>The destination is the source movie itself. Choose another name or folder for the converted movie.</translation>
    </message>
    <message id="EncodingProcess17">
        <source>Not enough disk space</source>
        <translation>Not enough disk space</translation>
    </message>
    <message id="EncodingProcess18">
        <source>Only %1 MB are left on %2, no more than the limit of %3 MB set in the preferences. The conversion was stopped and its temporary files deleted.</source>
        <translation>Only %1 MB are left on %2, no more than the limit of %3 MB set in the preferences. The conversion was stopped and its temporary files deleted.</translation>
    </message>
    <message id="EncodingProcess19">
        <source>The conversion was stopped.</source>
        <translation>The conversion was stopped.</translation>
    </message>
    <message id="EncodingProcess20">
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message id="EncodingProcess21">
        <source>export to an intermediate movie</source>
        <translation>export to an intermediate movie</translation>
    </message>
    <message id="EncodingProcess22">
        <source>audio extraction</source>
        <translation>audio extraction</translation>
    </message>
    <message id="EncodingProcess23">
        <source>audio encoding</source>
        <translation>audio encoding</translation>
    </message>
    <message id="EncodingProcess24">
        <source>video encoding</source>
        <translation>video encoding</translation>
    </message>
    <message id="EncodingProcess25">
        <source>video encoding, second pass</source>
        <translation>video encoding, second pass</translation>
    </message>
    <message id="EncodingProcess26">
        <source>joining audio and video</source>
        <translation>joining audio and video</translation>
    </message>
    <message id="Spotlight1">
        <source>%1 movies found</source>
        <translation>%1 movies found</translation>
    </message>
    <message id="Spotlight2">
        <source>%1 movie found</source>
        <translation>%1 movie found</translation>
    </message>
    <message id="Spotlight3">
        <source>Searching…</source>
        <translation>Searching…</translation>
    </message>
    <message id="SpotlightSearch1">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="SpotlightSearch2">
        <source>Path</source>
        <translation>Path</translation>
    </message>
    <message id="SpotlightSearch3">
        <source>Find Movies</source>
        <translation>Find Movies</translation>
    </message>
    <message id="CreateAutonome1">
        <source>Making a self-contained copy of “%1”…</source>
        <translation>Making a self-contained copy of “%1”…</translation>
    </message>
    <message id="CreateAutonome2">
        <source>The self-contained copy could not be made</source>
        <translation>The self-contained copy could not be made</translation>
    </message>
    <message id="CreateAutonome3">
        <source>The copy was not completed. No unfinished file was left behind, and the original movie is unchanged.

%1</source>
        <translation>The copy was not completed. No unfinished file was left behind, and the original movie is unchanged.

%1</translation>
    </message>
    <message id="CreateAutonome4">
        <source>Reframer stopped with exit status %1.</source>
        <translation>Reframer stopped with exit status %1.</translation>
    </message>
    <message id="CreateAutonome5">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="CreateAutonome6">
        <source>Not enough free space</source>
        <translation>Not enough free space</translation>
    </message>
    <message id="CreateAutonome7">
        <source>The self-contained copy was stopped because the volume “%1” is almost full, and its unfinished file was deleted. Free some space on this volume, or choose another one, and try again.</source>
        <translation>The self-contained copy was stopped because the volume “%1” is almost full, and its unfinished file was deleted. Free some space on this volume, or choose another one, and try again.</translation>
    </message>
    <message id="updateControl1">
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message id="updateControl2">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="updateControl3">
        <source>The update server did not answer</source>
        <translation>The update server did not answer</translation>
    </message>
    <message id="updateControl4">
        <source>The list of updates could not be fetched or read. Try again later.</source>
        <translation>The list of updates could not be fetched or read. Try again later.</translation>
    </message>
    <message id="updateControl5">
        <source>Size: %1 MB</source>
        <translation>Size: %1 MB</translation>
    </message>
    <message id="updateControl6">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="updateControl7">
        <source>Download ended (%1 MB)</source>
        <translation>Download ended (%1 MB)</translation>
    </message>
    <message id="updateControl8">
        <source>Download finished</source>
        <translation>Download finished</translation>
    </message>
    <message id="updateControl9">
        <source>The file is in the folder you chose; Kestrane now opens that folder.</source>
        <translation>The file is in the folder you chose; Kestrane now opens that folder.</translation>
    </message>
    <message id="updateControl10">
        <source>%1 MB of %2 MB</source>
        <translation>%1 MB of %2 MB</translation>
    </message>
    <message id="updateControl11">
        <source>changes</source>
        <translation>changes</translation>
    </message>
    <message id="updateControl12">
        <source>A new version of Kestrane is available</source>
        <translation>A new version of Kestrane is available</translation>
    </message>
    <message id="updateControl13">
        <source>Kestrane Update</source>
        <translation>Kestrane Update</translation>
    </message>
    <message id="updateControl14">
        <source>The update could not be downloaded</source>
        <translation>The update could not be downloaded</translation>
    </message>
    <message id="updateControl15">
        <source>Nothing was kept. Press Download to try again.

%1</source>
        <translation>Nothing was kept. Press Download to try again.

%1</translation>
    </message>
    <message id="KestraneCTRL50">
        <source>ffmpeg is not available</source>
        <translation>ffmpeg is not available</translation>
    </message>
    <message id="KestraneCTRL51">
        <source>Kestrane looks for ffmpeg at %1, and it is not there. Install the ffmpeg package and try again.</source>
        <translation>Kestrane looks for ffmpeg at %1, and it is not there. Install the ffmpeg package and try again.</translation>
    </message>
    <message id="KestraneCTRL52">
        <source>ffmpeg (%1) is in the resources folder but cannot be run. Reinstall the ffmpeg package and try again.</source>
        <translation>ffmpeg (%1) is in the resources folder but cannot be run. Reinstall the ffmpeg package and try again.</translation>
    </message>
    <message id="KestraneCTRL53">
        <source>The file cannot be opened: it is missing, a folder, or not readable.</source>
        <translation>The file cannot be opened: it is missing, a folder, or not readable.</translation>
    </message>
    <message id="KestraneCTRL54">
        <source>This file is not a movie that can be read: its container is damaged, cut short, or of a kind ffmpeg does not know.</source>
        <translation>This file is not a movie that can be read: its container is damaged, cut short, or of a kind ffmpeg does not know.</translation>
    </message>
    <message id="KestraneCTRL55">
        <source>This movie holds no picture to convert, only sound, text, chapters, timecode or metadata.</source>
        <translation>This movie holds no picture to convert, only sound, text, chapters, timecode or metadata.</translation>
    </message>
    <message id="KestraneCTRL56">
        <source>None of this movie's pictures can be decoded: its media data is damaged, missing, or shorter than one frame.</source>
        <translation>None of this movie's pictures can be decoded: its media data is damaged, missing, or shorter than one frame.</translation>
    </message>
    <message id="CropCTRL1">
        <source>The crop window cannot show this movie</source>
        <translation>The crop window cannot show this movie</translation>
    </message>
    <message id="CropCTRL2">
        <source>Kestrane could not read a picture of %1. The movie may be damaged, or its pictures may be in a form that cannot be decoded.</source>
        <translation>Kestrane could not read a picture of %1. The movie may be damaged, or its pictures may be in a form that cannot be decoded.</translation>
    </message>
    <message id="EncodingStop1">
        <source>Stop the conversion of %1?</source>
        <translation>Stop the conversion of %1?</translation>
    </message>
    <message id="EncodingStop2">
        <source>It has been running for %1 min. If you stop it now, nothing of it is kept.</source>
        <translation>It has been running for %1 min. If you stop it now, nothing of it is kept.</translation>
    </message>
    <message id="EncodingStop3">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="EncodingStop4">
        <source>The conversion of %1 was stopped</source>
        <translation>The conversion of %1 was stopped</translation>
    </message>
    <message id="EncodingStop5">
        <source>Nothing was kept: %1 was not written, and the temporary files were deleted.</source>
        <translation>Nothing was kept: %1 was not written, and the temporary files were deleted.</translation>
    </message>
    <message id="EncodingStop6">
        <source>Nothing was kept: the partly written %1 and the temporary files were deleted.</source>
        <translation>Nothing was kept: the partly written %1 and the temporary files were deleted.</translation>
    </message>
    <message id="LaunchChecks1">
        <source>“%1” already exists. Do you want to replace it?</source>
        <translation>“%1” already exists. Do you want to replace it?</translation>
    </message>
    <message id="LaunchChecks2">
        <source>A file of that name is already in the folder %1. Replacing it overwrites it with the converted movie.</source>
        <translation>A file of that name is already in the folder %1. Replacing it overwrites it with the converted movie.</translation>
    </message>
    <message id="LaunchChecks3">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="LaunchChecks4">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="LaunchChecks5">
        <source>%1 already exists; give --overwrite to replace it.</source>
        <translation>%1 already exists; give --overwrite to replace it.</translation>
    </message>
    <message id="LaunchChecks6">
        <source>The folder %1 does not exist. Choose an existing folder for the converted movie.</source>
        <translation>The folder %1 does not exist. Choose an existing folder for the converted movie.</translation>
    </message>
    <message id="LaunchChecks7">
        <source>You may not write in the folder %1. Choose another folder for the converted movie.</source>
        <translation>You may not write in the folder %1. Choose another folder for the converted movie.</translation>
    </message>
    <message id="SpotlightSearch4">
        <source>Show in File Manager</source>
        <translation>Show in File Manager</translation>
    </message>
    <message id="HelperApps1">
        <source>The manual cannot be shown</source>
        <translation>The manual cannot be shown</translation>
    </message>
    <message id="HelperApps2">
        <source>No application that shows PDF documents is installed. Install a PDF viewer such as Evince or Okular, then open the manual again. It is here: %1</source>
        <translation>No application that shows PDF documents is installed. Install a PDF viewer such as Evince or Okular, then open the manual again. It is here: %1</translation>
    </message>
    <message id="HelperApps3">
        <source>The donation page cannot be opened</source>
        <translation>The donation page cannot be opened</translation>
    </message>
    <message id="HelperApps4">
        <source>No web browser is installed. Install a web browser such as Firefox, then try again, or open this address in a browser on another computer: %1</source>
        <translation>No web browser is installed. Install a web browser such as Firefox, then try again, or open this address in a browser on another computer: %1</translation>
    </message>
    <message id="HelperApps5">
        <source>The file cannot be shown in its folder</source>
        <translation>The file cannot be shown in its folder</translation>
    </message>
    <message id="HelperApps6">
        <source>No file manager is installed. Install a file manager such as Nautilus, Thunar or Dolphin, then try again. The file is here: %1</source>
        <translation>No file manager is installed. Install a file manager such as Nautilus, Thunar or Dolphin, then try again. The file is here: %1</translation>
    </message>
    <message id="QuitQuestion1">
        <source>Quit Kestrane and stop the conversion of %1?</source>
        <translation>Quit Kestrane and stop the conversion of %1?</translation>
    </message>
    <message id="QuitQuestion2">
        <source>Quit Kestrane and stop %1 conversions?</source>
        <translation>Quit Kestrane and stop %1 conversions?</translation>
    </message>
    <message id="QuitQuestion3">
        <source>Nothing of an unfinished conversion is kept: its partly written movie and its temporary files are deleted.</source>
        <translation>Nothing of an unfinished conversion is kept: its partly written movie and its temporary files are deleted.</translation>
    </message>
    <message id="QuitQuestion4">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="QuitQuestion5">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Presets1">
        <source>Unknown %2 “%1”: this Kestrane writes %3.</source>
        <translation>Unknown %2 “%1”: this Kestrane writes %3.</translation>
    </message>
    <message id="Presets2">
        <source>The setting “%1” is unknown and was left out.</source>
        <translation>The setting “%1” is unknown and was left out.</translation>
    </message>
    <message id="Presets3">
        <source>The value of “%1” cannot be read and was left out.</source>
        <translation>The value of “%1” cannot be read and was left out.</translation>
    </message>
    <message id="Presets4">
        <source>“%1” was left out: a preset gives one of quality, bitrate and size.</source>
        <translation>“%1” was left out: a preset gives one of quality, bitrate and size.</translation>
    </message>
    <message id="Presets5">
        <source>“dv” and “no-dv” contradict each other and were both left out.</source>
        <translation>“dv” and “no-dv” contradict each other and were both left out.</translation>
    </message>
    <message id="Presets6">
        <source>“%1” was left out: it goes with “%2”.</source>
        <translation>“%1” was left out: it goes with “%2”.</translation>
    </message>
    <message id="Presets7">
        <source>This is not a Kestrane preset file: it cannot be read as JSON, or holds no version and list of presets.</source>
        <translation>This is not a Kestrane preset file: it cannot be read as JSON, or holds no version and list of presets.</translation>
    </message>
    <message id="Presets8">
        <source>These presets were written by a newer Kestrane (file version %1); this one reads version %2. Update Kestrane to use them.</source>
        <translation>These presets were written by a newer Kestrane (file version %1); this one reads version %2. Update Kestrane to use them.</translation>
    </message>
    <message id="Presets9">
        <source>Preset number %1 has no name and was left out.</source>
        <translation>Preset number %1 has no name and was left out.</translation>
    </message>
    <message id="Presets10">
        <source>%1: no such file.</source>
        <translation>%1: no such file.</translation>
    </message>
    <message id="Presets11">
        <source>%1 cannot be read: %2.</source>
        <translation>%1 cannot be read: %2.</translation>
    </message>
    <message id="Presets12">
        <source>The presets could not be written to %1: %2.</source>
        <translation>The presets could not be written to %1: %2.</translation>
    </message>
    <message id="Presets13">
        <source>A preset needs a name.</source>
        <translation>A preset needs a name.</translation>
    </message>
    <message id="Presets14">
        <source>“%1” is the name of a built-in preset: choose another name.</source>
        <translation>“%1” is the name of a built-in preset: choose another name.</translation>
    </message>
    <message id="Presets15">
        <source>A preset named “%1” exists already.</source>
        <translation>A preset named “%1” exists already.</translation>
    </message>
    <message id="Presets16">
        <source>There is no preset named “%1”.</source>
        <translation>There is no preset named “%1”.</translation>
    </message>
    <message id="Presets17">
        <source>“%1” is a built-in preset: it cannot be renamed, replaced or deleted.</source>
        <translation>“%1” is a built-in preset: it cannot be renamed, replaced or deleted.</translation>
    </message>
    <message id="Presets18">
        <source>%1 holds no preset.</source>
        <translation>%1 holds no preset.</translation>
    </message>
    <message id="Presets19">
        <source>the file that could not be read could not be kept as %1</source>
        <translation>the file that could not be read could not be kept as %1</translation>
    </message>
    <message id="Presets20">
        <source>H.264 and AAC in MP4, 1280 pixels wide: plays on phones, tablets and in every web browser.</source>
        <translation>H.264 and AAC in MP4, 1280 pixels wide: plays on phones, tablets and in every web browser.</translation>
    </message>
    <message id="Presets21">
        <source>H.265 and Opus in MKV at the source’s size: small files that keep the picture.</source>
        <translation>H.265 and Opus in MKV at the source’s size: small files that keep the picture.</translation>
    </message>
    <message id="Presets22">
        <source>VP9 and Opus in WebM at the source’s size: open formats for the web and free players.</source>
        <translation>VP9 and Opus in WebM at the source’s size: open formats for the web and free players.</translation>
    </message>
    <message id="Presets23">
        <source>AV1 and Opus in WebM at the source’s size: open formats, the smallest files, slower to encode.</source>
        <translation>AV1 and Opus in WebM at the source’s size: open formats, the smallest files, slower to encode.</translation>
    </message>
    <message id="Presets24">
        <source>XviD and MP3 in AVI, 640 × 480: for old DVD players and set-top boxes.</source>
        <translation>XviD and MP3 in AVI, 640 × 480: for old DVD players and set-top boxes.</translation>
    </message>
    <message id="Presets30">
        <source>Save as Preset…</source>
        <translation>Save as Preset…</translation>
    </message>
    <message id="Presets31">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="Presets32">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Presets33">
        <source>Import…</source>
        <translation>Import…</translation>
    </message>
    <message id="Presets34">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="Presets35">
        <source>All Presets…</source>
        <translation>All Presets…</translation>
    </message>
    <message id="Presets36">
        <source>Name of the new preset:</source>
        <translation>Name of the new preset:</translation>
    </message>
    <message id="Presets37">
        <source>Save as Preset</source>
        <translation>Save as Preset</translation>
    </message>
    <message id="Presets38">
        <source>New name of “%1”:</source>
        <translation>New name of “%1”:</translation>
    </message>
    <message id="Presets39">
        <source>Rename Preset</source>
        <translation>Rename Preset</translation>
    </message>
    <message id="Presets40">
        <source>Delete the preset “%1”?</source>
        <translation>Delete the preset “%1”?</translation>
    </message>
    <message id="Presets41">
        <source>Its settings are lost; the movies converted with it are not touched.</source>
        <translation>Its settings are lost; the movies converted with it are not touched.</translation>
    </message>
    <message id="Presets42">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="Presets43">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="Presets44">
        <source>Replace the preset “%1”?</source>
        <translation>Replace the preset “%1”?</translation>
    </message>
    <message id="Presets45">
        <source>A preset of that name exists: its settings will be replaced by those of the form.</source>
        <translation>A preset of that name exists: its settings will be replaced by those of the form.</translation>
    </message>
    <message id="Presets46">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="Presets47">
        <source>The presets were not changed.</source>
        <translation>The presets were not changed.</translation>
    </message>
    <message id="Presets48">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="Presets49">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="Presets50">
        <source>Kestrane presets (*.json)</source>
        <translation>Kestrane presets (*.json)</translation>
    </message>
    <message id="Presets51">
        <source>Presets imported: %1. Some of their settings were left out:</source>
        <translation>Presets imported: %1. Some of their settings were left out:</translation>
    </message>
    <message id="Presets53">
        <source>Built-in presets</source>
        <translation>Built-in presets</translation>
    </message>
    <message id="Presets54">
        <source>My presets</source>
        <translation>My presets</translation>
    </message>
    <message id="Presets55">
        <source>Kestrane presets</source>
        <translation>Kestrane presets</translation>
    </message>
    <message id="Presets56">
        <source>Your presets could not be read; the built-in ones are there.</source>
        <translation>Your presets could not be read; the built-in ones are there.</translation>
    </message>
    <message id="DesktopNotice1">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="DesktopNotice2">
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message id="JobEnd1">
        <source>Conversion done: %1</source>
        <translation>Conversion done: %1</translation>
    </message>
    <message id="JobEnd2">
        <source>Saved in %1</source>
        <translation>Saved in %1</translation>
    </message>
    <message id="JobEnd3">
        <source>Done: %1</source>
        <translation>Done: %1</translation>
    </message>
    <message id="JobEnd4">
        <source>The movie cannot be opened</source>
        <translation>The movie cannot be opened</translation>
    </message>
    <message id="JobEnd5">
        <source>No application that plays this kind of movie is installed. Install a video player such as VLC or Totem, then try again. The movie is here: %1</source>
        <translation>No application that plays this kind of movie is installed. Install a video player such as VLC or Totem, then try again. The movie is here: %1</translation>
    </message>
    <message id="JobEnd6">
        <source>The movie is no longer at %1: it was moved, renamed or deleted.</source>
        <translation>The movie is no longer at %1: it was moved, renamed or deleted.</translation>
    </message>
    <message id="JobEnd7">
        <source>The movie cannot be shown in its folder</source>
        <translation>The movie cannot be shown in its folder</translation>
    </message>
</context>
</TS>
