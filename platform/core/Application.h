#pragma once

#include <string>

namespace vandrel {

enum class RuntimePlatform { Editor, Android, IPhone, MacOS, Other };

// The device's language as the platform reports it.
enum class SystemLanguage {
  Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Polish, German, French, Spanish,
  Japanese, Korean, Russian, Portuguese, Italian, Swedish, Greek, Dutch, Turkish, Arabic, Other
};

// Facts about the program and the device it runs on, from the current world's settings.
struct Application {
  [[nodiscard]] static RuntimePlatform platform();
  [[nodiscard]] static bool isEditor() { return platform() == RuntimePlatform::Editor; }
  [[nodiscard]] static SystemLanguage systemLanguage();
  [[nodiscard]] static const std::string& persistentDataPath();
  [[nodiscard]] static const std::string& dataPath();
  [[nodiscard]] static bool isDevelopmentMode();
  // Asks for an orderly quit at the end of the frame.
  static void Quit();
  static void SetKeepScreenOn(bool on);
  [[nodiscard]] static bool keepScreenOn();
};

// Maps a POSIX locale name ("ko_KR.UTF-8", "pt_BR") to a system language.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(const std::string& locale);

struct Screen {
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
};

}  // namespace vandrel
