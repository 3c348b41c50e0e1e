#include "tools/demo_board/graphics_demo.h"

#include <charconv>
#include <initializer_list>

namespace vekta {
namespace {

std::string Command(std::string_view word, std::initializer_list<int> parameters) {
  std::string text = "\x10" + std::string(word);
  const char* separator = " ";
  for (const int value : parameters) {
    text += separator + std::to_string(value);
    separator = ",";
  }
  return text + "\r";
}

bool TakeNumber(std::string_view& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value <= 0) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

}  // namespace

std::optional<LayerSize> ParseLayerSize(std::string_view reply) {
  LayerSize size;
  if (!TakeNumber(reply, size.Width) || !reply.starts_with(", ")) return std::nullopt;
  reply.remove_prefix(2);
  if (!TakeNumber(reply, size.Height) || !reply.empty()) return std::nullopt;
  return size;
}

// Drawn in the right half of the layer, so that the text on the left stays readable.
std::string GraphicsPicture(LayerSize layer) {
  const int w = layer.Width, h = layer.Height;
  const int left = w / 2, right = w - 4, top = 4, bottom = h - 4;
  const int midX = (left + right) / 2, midY = (top + bottom) / 2;
  std::string picture = Command("CLEAR", {0, 0, w - 1, h - 1});
  picture += Command("INK", {255, 255, 0, 3});
  picture += Command("LINE", {left, top, right, top});
  picture += Command("DRAWTO", {right, bottom});
  picture += Command("DRAWTO", {left, bottom});
  picture += Command("DRAWTO", {left, top});
  picture += Command("INK", {0, 200, 255, 2});
  picture += Command("ARC", {left + 20, top + 20, right - 20, bottom - 20, 0, 0});
  picture += Command("INK", {255, 0, 255, 1});
  picture += Command("ARC", {midX - 40, midY - 40, midX + 40, midY + 40, 0, 0});
  picture += Command("FILL", {midX, midY});
  picture += Command("INK", {0, 255, 0, 2});
  picture += Command("ARC", {left + 40, top + 40, right - 40, bottom - 40, 90, 270});
  for (int x = left + 10; x < right - 10; x += 6) picture += Command("PLOT", {x, bottom - 10});
  picture += Command("INK", {255, 64, 0, 1});
  picture += Command("MOVETO", {left, midY});
  picture += Command("DRAWTO", {right, midY});
  picture += Command("SCROLL", {left + 1, top + 1, right - 1, bottom - 1, 0, -8});
  return picture;
}

}  // namespace vekta
