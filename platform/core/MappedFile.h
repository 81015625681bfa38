// MappedFile: a whole file mapped read-only into memory. Only the pages read are
// loaded, and they are the system's shared file cache rather than a private copy: a
// font of which a session draws sixty glyphs costs the pages those glyphs are in.
// The file must not be changed while it is mapped (system fonts are not).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False (and nothing mapped) when the file cannot be opened, is empty or is not a
  // regular file.
  bool Open(const std::string& path);
  void Close();

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine
