/*
 * Tests the loader's task types end to end against a temporary folder mounted as the data source.
 * Each test writes files and wraps a file object in a FileTask, ImageTask or DocumentTask. It
 * attaches a Request to the task, submits it, then drives the loader with Pass until the request
 * can be checked. SetUp recreates the data source before it takes the loader, and TearDown
 * destroys them in the reverse order. Results are read from the Request and, for successful loads,
 * from the file object that received the data.
 */
#include "resources/CDocument.h"
#include "resources/CDocumentFileObject.h"
#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"
#include "resources/DataSource.h"
#include "resources/DocumentTask.h"
#include "resources/FileTask.h"
#include "resources/Loader.h"
#include "resources/Request.h"
#include "tests/resources/TestPng.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using namespace Resources;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

class LoadingTaskTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Discards whatever an earlier test mounted before this test's own folder is mounted.
        DataSource::DestroyInstance();
        DataSource::Instance()->Mount(m_folder.Path());
        m_loader = Loader::Instance();
    }
    void TearDown() override
    {
        Loader::DestroyInstance();
        DataSource::DestroyInstance();
    }

    /// One pass after the workers have handed back everything.
    void Pass()
    {
        // Waits at most 20000 one-millisecond sleeps, about 20 seconds, for the workers to go
        // idle. Update then runs either way, so a stuck worker shows up as failed expectations
        // instead of a hung test.
        for (int i = 0; i < 20000 && m_loader->IsBusy(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_loader->Update();
    }

    template <class T> RequestPtr Submit(const boost::intrusive_ptr<T>& task)
    {
        // A fresh request is attached before submission, and the caller keeps it to read IsDone
        // and Result later.
        RequestPtr request(new Request());
        task->SetRequest(request);
        m_loader->Submit(task, true);
        return request;
    }

    TempFolder m_folder;
    Loader* m_loader = nullptr;
};

TEST_F(LoadingTaskTest, FileAndImageTasksReportTheirLoad)
{
    WriteFile(m_folder / "data.bin", "bytes");
    WriteFile(m_folder / "pixel.png", TestPng::Encode(1, 1, 2, {10, 20, 30}));
    WriteFile(m_folder / "broken.png", "not a picture");
    CFileObjectPtr data(new CDataFileObject("data.bin"));
    CImageFileObjectPtr image(new CImageFileObject("pixel.png"));
    const struct
    {
        const char* what;
        TaskPtr task;
        bool succeeds;
    } cases[] = {
        {"data", new FileTask(data), true},
        {"missing", new FileTask(new CDataFileObject("missing.bin")), false},
        {"no file object", new FileTask(nullptr), false},
        {"image", new ImageTask(image), true},
        {"undecodable image", new ImageTask(new CImageFileObject("broken.png")), false},
    };
    std::vector<RequestPtr> requests;
    for (const auto& c : cases)
        requests.push_back(Submit(boost::static_pointer_cast<BaseTask>(c.task)));
    // One Pass per case, five here, before any request is inspected.
    for (size_t i = 0; i < std::size(cases); ++i)
        Pass();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_TRUE(requests[i]->IsDone());
        EXPECT_EQ(cases[i].succeeds, requests[i]->Result());
    }
    // These are the same file objects the first and fourth tasks were built on, so a successful
    // task leaves its data on them.
    EXPECT_TRUE(data->IsLoaded());
    EXPECT_TRUE(image->GetImage());
}

TEST_F(LoadingTaskTest, DocumentWithoutIncludesFinishesInOneStep)
{
    WriteFile(m_folder / "plain.xml", "<root><a/></root>");
    CDocumentFileObjectPtr file(new CDocumentFileObject("plain.xml"));
    boost::intrusive_ptr<DocumentTask> task(new DocumentTask(file));
    RequestPtr request = Submit(task);
    Pass();
    EXPECT_TRUE(request->IsDone() && request->Result());
    ASSERT_TRUE(file->GetDocument());

    // A document that cannot be read still completes its request, only with a false result.
    RequestPtr missing =
        Submit(boost::intrusive_ptr<DocumentTask>(new DocumentTask(new CDocumentFileObject("no.xml"))));
    Pass();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Result());
}

TEST_F(LoadingTaskTest, DocumentWaitsForItsIncludesAndIgnoresTheirFailure)
{
    // Two includes, one of which (gone.xml) is never written, so its load fails.
    WriteFile(m_folder / "main.xml",
              R"(<root><include filename="part.xml"/><include filename="gone.xml"/><own/></root>)");
    WriteFile(m_folder / "part.xml", "<any><merged/></any>");
    CDocumentFileObjectPtr file(new CDocumentFileObject("main.xml"));
    boost::intrusive_ptr<DocumentTask> task(new DocumentTask(file));
    RequestPtr request = Submit(task);

    Pass(); // collects the document waiting, spawning the include loader
    EXPECT_TRUE(task->IsWaiting());
    EXPECT_FALSE(task->IsFinished());
    // Gives the include loader up to ten more rounds. The missing include must not make the task
    // fail, as Succeeded shows next.
    for (int pass = 0; pass < 10 && !task->IsFinished(); ++pass)
        Pass();
    ASSERT_TRUE(task->IsFinished());
    EXPECT_TRUE(task->Succeeded());
    Pass(); // the include loader's completion
    Pass();
    EXPECT_TRUE(request->IsDone() && request->Result());

    // The root of part.xml is "any", but the first child found is "merged", so an include
    // contributes its root's children rather than its root element.
    const TiXmlElement* root = file->GetDocument()->document.RootElement();
    ASSERT_TRUE(root);
    const TiXmlElement* first = root->FirstChildElement();
    ASSERT_TRUE(first);
    EXPECT_STREQ("merged", first->Value()) << "included children come before the root's own";
    EXPECT_TRUE(root->FirstChildElement("own"));
}

} // namespace
