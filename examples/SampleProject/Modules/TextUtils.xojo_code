#tag Module
Protected Module TextUtils
	#tag Method, Flags = &h0
		Function CleanName(s As String) As String
		  Return CollapseSpaces(s.Trim)
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Function CollapseSpaces(s As String) As String
		  Var result As String = s
		  While result.IndexOf("  ") >= 0
		    result = result.ReplaceAll("  ", " ")
		  Wend
		  Return result
		End Function
	#tag EndMethod

	#tag Method, Flags = &h0
		Function FormatAmount(amount As Currency) As String
		  Var formatted As String = Format(amount, "-#,##0.00")
		  Return formatted.ReplaceAll(".", DecimalSeparator)
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Function StripAccents(s As String) As String
		  Var result As String = s
		  For Each pair As String In Array("é:e", "è:e", "à:a", "ü:u")
		    result = result.ReplaceAll(pair.NthField(":", 1), pair.NthField(":", 2))
		  Next
		  Return result
		End Function
	#tag EndMethod

	#tag Method, Flags = &h1
		Protected Function WordCount(s As String) As Integer
		  Var words() As String = CleanName(s).Split(" ")
		  Return words.Count
		End Function
	#tag EndMethod


	#tag Property, Flags = &h0
		DecimalSeparator As String = "."
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mCache As Dictionary
	#tag EndProperty


	#tag Constant, Name = kEllipsis, Type = String, Dynamic = False, Default = \"…", Scope = Protected
	#tag EndConstant


	#tag ViewBehavior
		#tag ViewProperty
			Name="Name"
			Visible=true
			Group="ID"
			InitialValue=""
			Type="String"
			EditorType=""
		#tag EndViewProperty
	#tag EndViewBehavior
End Module
#tag EndModule
