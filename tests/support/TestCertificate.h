#pragma once

#include <memory>
#include <string>

namespace tw::test {

// A self-signed certificate made at test time for 127.0.0.1 and localhost, with a fresh
// key, written as PEM into a temporary folder that goes away with the object. The
// certificate is its own authority: a client trusts the server once it is given CertFile().
class TestCertificate {
  public:
    // Null (with the reason in `error`) when the key or certificate could not be made.
    static std::unique_ptr<TestCertificate> Make(std::string* error = nullptr);
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& CertFile() const { return mCertFile; }
    const std::string& KeyFile() const { return mKeyFile; }

  private:
    TestCertificate() = default;
    std::string mFolder;
    std::string mCertFile;
    std::string mKeyFile;
};

}  // namespace tw::test
