// The two board selection pages: twelve board buttons each and the two arrows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/runtime.hpp"

namespace pegleap {

class BestResults;

// Which board key stands on which page, row by row.
using PageLayout = std::array<std::array<std::string_view, 3>, 4>;
extern const PageLayout kFirstPage;
extern const PageLayout kSecondPage;

void setUpChooseBoard(Runtime& runtime, BestResults& records);
void setUpChooseBoardNormal(Runtime& runtime, BestResults& records);

// A board's button: its frame marks a best of one, two or three pegs left.
class BoardButton : public Object {
 public:
  BoardButton(std::string key, BestResults& records)
      : Object(Sprite::BoardButton), key_(std::move(key)), records_(records) {}
  std::string_view kind() const override { return "BoardButton"; }
  void onCreate() override;
  void onPress() override;

  const std::string& key() const { return key_; }
  // The best result read at creation; 10 for a board without one.
  int image() const { return image_; }

 private:
  std::string key_;
  BestResults& records_;
  int image_ = 10;
};

// The left arrow leads to the other page; so does the right one.
class goLeft : public Object {
 public:
  goLeft() : Object(Sprite::ArrowLeft) {}
  std::string_view kind() const override { return "goLeft"; }
  void onPress() override;

 private:
  std::string CurentRoom;
};

class goRight : public Object {
 public:
  goRight() : Object(Sprite::ArrowRight) {}
  std::string_view kind() const override { return "goRight"; }
  void onPress() override;

 private:
  std::string CurentRoom;
};

}  // namespace pegleap
