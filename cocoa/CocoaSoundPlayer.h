// CocoaSoundPlayer: plays sound files (the welcome sound, a receipt ticket's recording)
// through Qt Multimedia, one at a time: a new sound stops the one playing. The file is
// loaded first, while the interface keeps painting but takes no input, so the caller
// knows whether it could be played; without an audio device a loaded file plays silently.
#pragma once

#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;

class CocoaSoundPlayer {
public:
    CocoaSoundPlayer();
    ~CocoaSoundPlayer();
    CocoaSoundPlayer(const CocoaSoundPlayer&) = delete;
    CocoaSoundPlayer& operator=(const CocoaSoundPlayer&) = delete;

    // Loads the file (UTF-8 path) and starts playing it; false when it does not load as a
    // sound (missing, unreadable, not a sound the platform decodes).
    bool Play(const std::string& path);
    // The file given last, loaded or not (tests).
    const std::string& LastFile() const { return mLastFile; }
    // Whether the last file loaded and was started (tests).
    bool Started() const { return mStarted; }

private:
    std::unique_ptr<QAudioOutput> mOutput;
    std::unique_ptr<QMediaPlayer> mPlayer;
    std::string mLastFile;
    bool mStarted = false;
};
