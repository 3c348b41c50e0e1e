/*
 * Both choosers answer at once from paths fixed at construction. A refused save and a shown
 * message end up in the same string, where the later one replaces the earlier.
 */
#include "tools/headless/scripted_transfer_view.h"

#include <sys/stat.h>

#include <utility>

namespace vekta {

ScriptedTransferView::ScriptedTransferView(std::string loadPath, std::string savePath,
                                           bool overwrite)
    : loadPath_(std::move(loadPath)), savePath_(std::move(savePath)), overwrite_(overwrite) {}

std::optional<std::string> ScriptedTransferView::ChooseLoadFile() {
  return loadPath_;
}

std::optional<std::string> ScriptedTransferView::ChooseSaveFile() {
  struct stat existing {};
  // Any failure of stat, not just a missing file, counts as free to write.
  if (!overwrite_ && stat(savePath_.c_str(), &existing) == 0) {
    failure_ = savePath_ + " exists: not overwritten without --force";
    return std::nullopt;
  }
  return savePath_;
}

// The message on one line, without the spaces and line breaks that frame it in a box.
void ScriptedTransferView::ShowMessage(const std::string& text) {
  std::string line;
  for (const char c : text) {
    const char shown = c == '\r' || c == '\n' ? ' ' : c;
    // Leading blanks go and each run shrinks to one: "\r Disk\r\rfull\r" becomes "Disk full".
    if (shown == ' ' && (line.empty() || line.back() == ' ')) continue;
    line += shown;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  failure_ = line;
}

}  // namespace vekta
