#pragma once

#include "rules/OutputDimensions.h"

#include <QString>
#include <optional>

// What the launch reads from the main form, as texts and item indexes: the whole input of the checks and of
// the job settings record. Both front ends fill it (the window from its controls, the command line from its
// options and the source analysis).
struct LaunchForm {
    QString pathToQTMovie;     // empty: no source loaded
    QString dureeField;        // "hh:mm:ss"
    QString dimensionsField;   // "%d x %d pixels"
    QString framerateField;    // "%.2f fps"
    QString codecField;        // display name of the source codec ("DVCPRO", "MJPEG", "MPEG4"...)
    QString dimWidth;          // output width as typed
    QString dimHeight;         // output height as typed
    QString bitrateVideoField; // kbit/s as typed or computed
    bool constantQuality = false; // the third rate choice: a quality number instead of a bitrate
    QString qualityField;         // the number on the encoder's own scale, as typed

    int codecVideo = 0;                                 // a row of the format table: 0 MPEG-4, 1 XviD, 2 H.264...
    int typeFile = 0;                                   // a row of the format table: 0 AVI, 1 MP4, 2 MKV, 3 WebM
    QString typeFileTitle = QStringLiteral("AVI");      // title of the selected container item
    int nbPass = 0;                                     // 0 one pass, 1 two passes
    int acodec = 0;                                     // item of the audio list the output allows (0 MP3...)
    int canaux = 1;                                     // 0 one channel, 1 two channels
    QString abitrateTitle = QStringLiteral("128 kbps"); // title of the selected audio bitrate item

    bool dvInter = false;
    bool hq = false;
    bool qpel = false;
    bool trell = false;
    bool nr = false;
    bool deinterlace = false;
    bool bandw = false;
    bool mv4 = false;

    bool needChangeYuv = false; // the source is not yuv420p
    bool HZ48000 = false;       // the source audio is sampled at 48000 Hz
    bool withAudio = true;      // the user default "withAudio"

    std::optional<CropAmounts> crop; // present while a crop controller exists
};
