// zvg: packs a plain XML file into a protected container and unpacks one, so
// templates can be written and read by hand.
//
//   zvg pack IN.xml OUT.zvg      zvg unpack IN.zvg OUT.xml
//
// The template password is used unless --document (the document password),
// --password TEXT or --config Stampora.cfg (the passwords it sets) says
// otherwise.
#include "core/Exception.h"
#include "core/LogText.h"
#include "platform/container/Passwords.h"
#include "platform/container/ProtectedContainer.h"
#include "platform/xml/XmlDocument.h"
#include "service/ConfigurationPasswords.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::container::ContainerPasswords;
using platform::container::ProtectedContainer;

// Exit code 2 marks a command line that cannot be parsed.
int Usage() {
    std::fputs("usage: zvg pack IN.xml OUT.zvg [options]\n"
               "       zvg unpack IN.zvg OUT.xml [options]\n"
               "options: --document          use the document password\n"
               "         --password TEXT     use this password\n"
               "         --config FILE       take the passwords a configuration file sets\n",
               stderr);
    return 2;
}

std::string ReadPlainFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw core::ReadError("cannot open " + path);
    // The whole file is read as raw bytes, with no size limit.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WritePlainFile(const std::string& path, const std::string& bytes) {
    // The plain file is written under ".part" beside the target and then renamed over it, so a
    // failed write does not overwrite an existing output. The temporary file is removed when the
    // rename fails.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or a short write both show in the stream state tested here.
        if (!out)
            throw core::OsError("cannot write " + path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw core::OsError("cannot write " + path);
    }
}

struct Options {
    std::string command, input, output;
    bool document = false;
    std::optional<std::string> password;
    std::optional<std::string> config;
};

// Options may appear anywhere among the three words, and a repeated --password or --config keeps
// the last value. Either option given as the final argument has no value and fails as an unknown
// "--" argument. For example, "zvg pack a.xml b.zvg --password" returns no options.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--document")
            options.document = true;
        else if ((arg == "--password" || arg == "--config") && i + 1 < argc)
            (arg == "--password" ? options.password : options.config) = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return std::nullopt;
        else
            plain.push_back(arg);
    }
    if (plain.size() != 3 || (plain[0] != "pack" && plain[0] != "unpack"))
        return std::nullopt;
    options.command = plain[0];
    options.input = plain[1];
    options.output = plain[2];
    return options;
}

// --password wins over everything. Otherwise --config, if given, fills the passwords, and
// --document picks the document password over the template one; without --config, whatever a
// default ContainerPasswords holds is used.
std::string PasswordOf(const Options& options) {
    if (options.password)
        return *options.password;
    ContainerPasswords passwords;
    if (options.config)
        service::ReadContainerPasswords(platform::xml::XmlDocument::FromFile(*options.config).Root(),
                                        passwords);
    return options.document ? passwords.Document : passwords.Template;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options)
        return Usage();
    std::string password;
    try {
        password = PasswordOf(*options);
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "zvg: %s: %s\n", options->config->c_str(), core::LogLineText(e.Message()).c_str());
        return 1;
    }
    try {
        ProtectedContainer container(password);
        if (options->command == "pack") {
            std::string xml = ReadPlainFile(options->input);
            // Refuse what no reader could load, read as its reader reads it.
            if (options->document)
                platform::xml::XmlDocument::FromMemoryLargeValues(xml);
            else
                platform::xml::XmlDocument::FromMemoryLargeValuesUnlessTyped(xml);
            // Parsing above throws for content its reader refuses, so no container is saved then.
            container.SetContent(std::move(xml));
            container.SaveToFile(options->output);
        } else {
            // Unpacking writes the container's content as it is, without parsing it.
            container.LoadFromFile(options->input);
            WritePlainFile(options->output, container.Content());
        }
    } catch (const core::Exception& e) {
        // Read, write and container errors are all reported against the input's name, even when it
        // was the output that failed.
        std::fprintf(stderr, "zvg: %s: %s\n", options->input.c_str(), core::LogLineText(e.Message()).c_str());
        return 1;
    }
    // Exit codes: 0 done, 1 failure, 2 usage.
    return 0;
}
