#include "cocoa/CocoaSoundPlayer.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "cocoa/CocoaModalStack.h"

namespace {

// Long enough for a slow disk, short enough for a user who waits on a beep.
constexpr int kLoadTimeoutMs = 5000;

bool Loaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia;
}

} // namespace

CocoaSoundPlayer::CocoaSoundPlayer() = default;

CocoaSoundPlayer::~CocoaSoundPlayer()
{
    if (mPlayer)
        mPlayer->stop();
}

bool CocoaSoundPlayer::Play(const std::string& path)
{
    mLastFile = path;
    mStarted = false;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (path.empty() || !info.isFile() || !info.isReadable())
        return false;
    if (!mPlayer) {
        mOutput = std::make_unique<QAudioOutput>();
        mPlayer = std::make_unique<QMediaPlayer>();
        mPlayer->setAudioOutput(mOutput.get());
    }
    mPlayer->stop();
    mPlayer->setSource(QUrl());

    QEventLoop loop;
    bool failed = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        failed = true;
        loop.quit();
    });
    QObject::connect(mPlayer.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::InvalidMedia)
                             failed = true;
                         if (failed || Loaded(status))
                             loop.quit();
                     });
    QObject::connect(mPlayer.get(), &QMediaPlayer::errorOccurred, &loop, [&](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError) {
            failed = true;
            loop.quit();
        }
    });
    mPlayer->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!failed && !Loaded(mPlayer->mediaStatus()) && mPlayer->mediaStatus() != QMediaPlayer::InvalidMedia) {
        timer.start(kLoadTimeoutMs);
        CocoaModalStack::Run(loop, true);
    }
    if (failed || !Loaded(mPlayer->mediaStatus()) || mPlayer->error() != QMediaPlayer::NoError) {
        // A player keeps its error: the next sound gets a new one.
        mPlayer.reset();
        mOutput.reset();
        return false;
    }
    mPlayer->play();
    mStarted = true;
    return true;
}
