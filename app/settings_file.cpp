/*
 * Chooses the path of the settings file and moves an AppSettings to and from it, leaving the text
 * format to FormatSettings and ParseSettings. Failures come back as enum values rather than
 * exceptions, and SettingsWriteMessage turns those of a write into text for the user.
 */
#include "app/settings_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vekta {
namespace {

constexpr const char* kFileName = "Vektalink.cfg";

// An empty folder becomes "/", so with both variables unset the path is "/.config/Vektalink.cfg".
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// The slash stays on the result. Without a slash in the path, npos + 1 wraps to 0 and the result
// is empty.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

std::string Boxed(const std::string& headline, const std::string& name) {
  const std::string gap = "      ";
  return "\r" + gap + headline + gap + "\r" + gap + name + gap + "\r";
}

}  // namespace

std::string SettingsPath(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && *xdgConfigHome != '\0') {
    return WithSlash(xdgConfigHome) + kFileName;
  }
  return WithSlash(home != nullptr ? home : "") + ".config/" + kFileName;
}

SettingsRead ReadSettingsFile(const std::string& path, AppSettings& settings) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return SettingsRead::Missing;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit of text, not of file, so it passes the check below and
  // ParseSettings refuses it for lacking the tag.
  text << file.rdbuf();
  // An unreadable file reads as one without our first line.
  if (!file) return SettingsRead::Refused;
  return ParseSettings(text.str(), settings);
}

SettingsWrite WriteSettingsFile(const std::string& path, const AppSettings& settings,
                                WriteCall write) {
  std::error_code error;
  // A folder that already exists is no error.
  std::filesystem::create_directories(FolderOf(path), error);
  if (error) return SettingsWrite::FolderFailed;
  if (!WriteFileAtomically(path, FormatSettings(settings), write)) {
    return SettingsWrite::FileFailed;
  }
  return SettingsWrite::Written;
}

std::string SettingsWriteMessage(SettingsWrite result, const std::string& path) {
  switch (result) {
    case SettingsWrite::FolderFailed:
      return Boxed("Failed to create config directory:", FolderOf(path));
    case SettingsWrite::FileFailed:
      return Boxed("Failed to write to config file:", path);
    case SettingsWrite::Written:
      break;
  }
  return {};
}

}  // namespace vekta
