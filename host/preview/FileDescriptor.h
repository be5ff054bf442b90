#pragma once

#include <unistd.h>

#include <utility>

// A file descriptor (a socket, an epoll or an eventfd) owned alone and
// closed at the end; -1 owns nothing.
class FileDescriptor
{
public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : fDescriptor(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fDescriptor(std::exchange(other.fDescriptor, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept
  {
    if (this != &other)
    {
      Close();
      fDescriptor = std::exchange(other.fDescriptor, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int Get() const { return fDescriptor; }
  bool Valid() const { return fDescriptor >= 0; }
  void Close()
  {
    if (fDescriptor >= 0)
      ::close(std::exchange(fDescriptor, -1));
  }

private:
  int fDescriptor = -1;
};
