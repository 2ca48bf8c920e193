/*
 * Opens the audio device on SDL's dummy driver, runs a few frames with it and closes it twice.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

class SdlAudioDeviceTest : public WorldFixture {
 protected:
  // SDL reads this variable when its audio subsystem starts, so it must be set before a test
  // builds the device.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

TEST_F(SdlAudioDeviceTest, OpensOnTheDummyDriverAndClosesOnce) {
  SdlAudioDevice device(world().GetModule<AudioMixer>());
  if (!device.open()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  EXPECT_GT(device.sampleRate(), 0);
  Step(3);
  device.Close();
  EXPECT_FALSE(device.open());
  device.Close();  // a second close is harmless, and so is the destructor's
}

}  // namespace
}  // namespace vandrel::test
