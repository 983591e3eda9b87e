#tag Class
Protected Class App
Inherits DesktopApplication
	#tag Event
		Sub Opening()
		  LoadSettings
		  MainWindow.ShowInvoice(Invoice.Sample)
		End Sub
	#tag EndEvent


	#tag Method, Flags = &h21
		Private Sub LoadSettings()
		  Var f As FolderItem = SpecialFolder.ApplicationData.Child(kSettingsFile)
		  If f <> Nil And f.Exists Then
		    Var input As TextInputStream = TextInputStream.Open(f)
		    LastFolder = input.ReadLine
		    input.Close
		  End If
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub ResetSettings()
		  LastFolder = ""
		  Var f As FolderItem = SpecialFolder.ApplicationData.Child(kSettingsFile)
		  If f.Exists Then f.Remove
		End Sub
	#tag EndMethod


	#tag Property, Flags = &h0
		LastFolder As String
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mLaunchCount As Integer
	#tag EndProperty


	#tag Constant, Name = kSettingsFile, Type = String, Dynamic = False, Default = \"invoices.cfg", Scope = Private
	#tag EndConstant


	#tag ViewBehavior
		#tag ViewProperty
			Name="LastFolder"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="String"
			EditorType="MultiLineEditor"
		#tag EndViewProperty
	#tag EndViewBehavior
End Class
#tag EndClass
