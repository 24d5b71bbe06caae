// Device services the game calls. The headless platform answers with a fixed
// screen and does nothing for the rest; the SDL window platform does it for real.
#pragma once
#include <string>

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual void keepScreenOn(bool on) = 0;
  virtual void vibrate() = 0;
  virtual void openURL(const std::string& url) = 0;
  // A locked cursor is hidden and held in the window; the mouse then only
  // moves the "Mouse X" and "Mouse Y" axes.
  virtual void lockCursor(bool locked) = 0;
  virtual bool cursorLocked() const = 0;
  virtual bool isAndroid() const = 0;
  virtual bool headless() const = 0;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(int width = 1280, int height = 720) : width_(width), height_(height) {}
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void setScreenSize(int w, int h) { width_ = w; height_ = h; }
  void keepScreenOn(bool on) override { screenKeptOn = on; }
  void vibrate() override { ++vibrations; }
  void openURL(const std::string& url) override { lastURL = url; }
  void lockCursor(bool locked) override { locked_ = locked; }
  bool cursorLocked() const override { return locked_; }
  bool isAndroid() const override { return android; }
  bool headless() const override { return true; }

  // Observable by tests.
  bool android = false;
  bool screenKeptOn = false;
  int vibrations = 0;
  std::string lastURL;

 private:
  int width_;
  int height_;
  bool locked_ = false;
};

}  // namespace engine
