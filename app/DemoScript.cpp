/*
 * Builds the demo as text in the same line format as a --script file, so main runs both through
 * InputScript::Parse.
 */
#include "app/DemoScript.h"

namespace vandrel {

std::string DemoScript::Text(const std::string& dir) {
  std::string s;
  s += "0.8 screenshot " + dir + "/demo-1-loading.png\n";
  s += "4.0 screenshot " + dir + "/demo-2-menu.png\n";
  // The play button of the menu, then taps that launch figures.
  s += "4.5 tap 0.5 0.545\n";
  s += "5.5 tap 0.5 0.5\n";
  s += "6.0 tap 0.5 0.5\n";
  s += "6.6 tap 0.5 0.5\n";
  s += "7.0 screenshot " + dir + "/demo-3-round.png\n";
  s += "7.5 tap 0.5 0.5\n";
  s += "8.2 tap 0.5 0.5\n";
  s += "9.0 tap 0.5 0.5\n";
  s += "10.0 screenshot " + dir + "/demo-4-round.png\n";
  s += "11.0 tap 0.5 0.5\n";
  s += "12.0 tap 0.5 0.5\n";
  s += "13.5 screenshot " + dir + "/demo-5-later.png\n";
  // Equals kLength in the header, so change both together, and keep it later than the last
  // screenshot.
  s += "14.0 quit\n";
  return s;
}

}  // namespace vandrel
