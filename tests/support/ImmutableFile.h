#pragma once

#include <string>

// Makes a file that nobody, root included, may delete while it lasts; IsSet is false where the file
// system or the user's rights do not allow it.
class ImmutableFile final {
public:
    explicit ImmutableFile(std::string strPath);
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    ~ImmutableFile();

    bool IsSet() const { return m_bSet; }

private:
    bool SetFlag(bool bOn) const;

    std::string m_strPath;
    bool m_bSet = false;
};
